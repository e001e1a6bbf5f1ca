// The values the math library gives, bit for bit, on every platform: each is the true value of
// the function at its double argument, correctly rounded to the extended format (64-bit
// significand); so is every power where it can be formed, and the general power's limit is
// decided as MathLibrary.h says.
//
// The expected values are literals, computed once, outside the project, with MPFR at 300 bits
// (the true values in the comments, to 25 digits) and with its correctly rounded 64-bit results,
// which agreed; they are never recomputed here. The cases are those where a value is hard to get
// right:
//   - near an extended tie: the true value lies within 10^−6 of an extended unit in the last
//     place (3·10^−10 at the closest) from the midpoint between two extended numbers: the two
//     closest of 2·10^7 random arguments over the function's range;
//   - near a double tie: the true value lies as close to the midpoint between two doubles. The
//     extended value then decides the double that X receives, and where it falls on that
//     midpoint the double is the even neighbour, which need not be the correctly rounded double
//     (noted at each such case);
//   - the ends of each function's range, next to the arguments that report an error, and
//     arguments close to multiples of a right angle, where the periodic functions need their
//     argument reduced with π to many more bits than a double holds;
//   - the decimal logarithm of 0,59182… (bits 3fe2f0307f23cc8e), on which the C library's log10
//     missed the correctly rounded double: −0,2278103623540429590167772 is bfcd28e3d400112c.
#include "KeySequence.h"
#include "MathLibrary.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// The ten bytes of an extended value as sign and exponent, then significand, in hexadecimal.
std::string extendedBits(long double x) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, 8);
  const unsigned signAndExponent = bytes[8] | bytes[9] << 8;
  char text[32];
  std::snprintf(text, sizeof text, "%04x %016llx", signAndExponent,
                static_cast<unsigned long long>(significand));
  return text;
}

#define EXPECT_EXTENDED(actual, expected) EXPECT_EQ(extendedBits(actual), extendedBits(expected))

struct FunctionCase {
  MathCall (*function)(double);
  double x;
  long double value;
};

TEST(LibraryValues, FunctionsGiveTheirCorrectlyRoundedExtendedValue) {
  const std::vector<FunctionCase> cases{
      // near an extended tie: 0.02810023994878299349847701
      {mathLog10, 0x1.111c943cf437ap+0, 0xe.6327972df713af2p-9L},
      // near an extended tie: -2.264406560669419810605852e-06
      {mathLog10, 0x1.ffff510c4b49p-1, -0x9.7f6355fb62697b2p-22L},
      // near a double tie: 1.194403664088195854534419e-07
      {mathLog10, 0x1.0000049d357f2p+0, 0x8.03f84969b65c4p-26L},
      // near a double tie, subnormal argument: -315.8838847457734857471181
      {mathLog10, 0x0.00000019381b2p-1022, -0x9.df12322a643e4p+5L},
      // the value of the report: -0.2278103623540429590167772
      {mathLog10, 0x1.2f0307f23cc8ep-1, -0xe.9471ea000896292p-6L},
      // smallest subnormal: -323.3062153431158036595556
      {mathLog10, 0x0.0000000000001p-1022, -0xa.1a732107a1b9f3p+5L},
      // largest double: 308.2547155599167438506523
      {mathLog10, 0x1.fffffffffffffp+1023, 0x9.a209a84fbcff797p+5L},
      // just below 1: -4.821637332766435821255375e-17
      {mathLog10, 0x1.fffffffffffffp-1, -0xd.e5bd8a93728750fp-58L},
      // exact: 1
      {mathLog10, 0x1.4p+3, 0x8p-3L},
      // near an extended tie: -6.777240736996501072099499e-07
      {mathLog, 0x1.ffffe94265819p-1, -0xb.5ecd7fdc6150e5fp-24L},
      // near an extended tie: -1.137978600240850203698953e-13
      {mathLog, 0x1.ffffffffffbffp-1, -0x8.020000000080401p-46L},
      // just below 1: a double tie in extended: -1.11022302462515660205339e-16
      {mathLog, 0x1.fffffffffffffp-1, -0x8.0000000000002p-56L},
      // just above 1: 2.22044604925031283432823e-16
      {mathLog, 0x1.0000000000001p+0, 0xf.ffffffffffff8p-56L},
      // 1 - 2^-52: its extended value is a double tie: -2.220446049250313327366296e-16; as a double
      //   bcb0000000000000, not the correctly rounded bcb0000000000001
      {mathLog, 0x1.ffffffffffffep-1, -0x8.0000000000004p-55L},
      // smallest subnormal: -744.4400719213812623141073
      {mathLog, 0x0.0000000000001p-1022, -0xb.a1c2a236b8e1b1dp+6L},
      // largest double: 709.7827128933839967322234
      {mathLog, 0x1.fffffffffffffp+1023, 0xb.17217f7d1cf79aap+6L},
      // ln 2: 0.6931471805599453094172321
      {mathLog, 0x1p+1, 0xb.17217f7d1cf79acp-4L},
      // ln 10: 2.302585092994045684017991
      {mathLog, 0x1.4p+3, 0x9.35d8dddaaa8ac17p-2L},
      // near an extended tie: 0.9999999999962388109130389
      {mathExp, -0x1.08ab8f2002235p-38, 0xf.ffffffffbdd51c3p-4L},
      // near an extended tie: 0.9869083156755351656614587
      {mathExp, -0x1.afd2371acbf0ep-7, 0xf.ca605fbfa140022p-4L},
      // near a double tie: 2.785922396908735236817553e+182; as a double 65d0c8dd23a6b8fc, not the
      //   correctly rounded 65d0c8dd23a6b8fb
      {mathExp, 0x1.a418563de5b22p+8, 0x8.646e91d35c7dcp+603L},
      // near a double tie: 2.282083772012859270868022e+71; as a double 4ec0885c0d8cf99c, not the
      //   correctly rounded 4ec0885c0d8cf99b
      {mathExp, 0x1.489e04d33f6e8p+7, 0x8.442e06c67ccdcp+234L},
      // just below the overflow limit: 1.796819073729368243222835e+308
      {mathExp, 0x1.62e41ffffffffp+9, 0xf.fe022b497e4ede4p+1020L},
      // just above the underflow limit: 2.226014013966975279719548e-308
      {mathExp, -0x1.6232affffffffp+9, 0x8.00dd86b71413096p-1025L},
      // smallest subnormal: 1
      {mathExp, 0x0.0000000000001p-1022, 0x8p-3L},
      // minus the smallest subnormal: 1
      {mathExp, -0x0.0000000000001p-1022, 0x8p-3L},
      // e: 2.718281828459045235360287
      {mathExp, 0x1p+0, 0xa.df85458a2bb4a9bp-2L},
      // near an extended tie: 1.011622116904573046696116e-05
      {mathSin, 0x1.5371ad9c02d8bp-17, 0xa.9b8d6cdf4fd70cdp-20L},
      // near an extended tie: 0.7345284657488116710443143
      {mathSin, -0x1.b083929c95e4cp+19, 0xb.c0a0eba5f48a604p-4L},
      // near a double tie: -0.7655065561283871944375795; as a double bfe87f079aee3d88, not the
      //   correctly rounded bfe87f079aee3d89
      {mathSin, -0x1.6d7e6e0979e62p+11, -0xc.3f83cd771ec44p-4L},
      // near a double tie: -0.8990668796867232193115161
      {mathSin, 0x1.c7b0f4f330e9p+50, -0xe.6293f3d2bd694p-4L},
      // 2^53 - 1, the largest argument: -0.01394932458803291084211668
      {mathSin, 0x1.fffffffffffffp+52, -0xe.48bb53a0a7c75a7p-10L},
      // -(2^53 - 1): 0.01394932458803291084211668
      {mathSin, -0x1.fffffffffffffp+52, 0xe.48bb53a0a7c75a7p-10L},
      // pi: the 66-bit pi of the x87 gives 1.2246063538e-16: 1.224646799147353177226066e-16
      {mathSin, 0x1.921fb54442d18p+1, 0x8.d313198a2e03707p-56L},
      // closest to a multiple of pi/2 below 2^53: 9.495905770584395894044583e-17
      {mathSin, 0x1.5cba89af1f855p+52, 0xd.af5ef155700557cp-57L},
      // smallest subnormal: 4.940656458412465441765688e-324
      {mathSin, 0x0.0000000000001p-1022, 0x8p-1077L},
      // near an extended tie: -0.4057801271267364979453704
      {mathCos, -0x1.fbe0bd7c49c1dp+41, -0xc.fc269aec08a5f9dp-5L},
      // near an extended tie: -0.7791080250978753728630013
      {mathCos, -0x1.565cc4926e3f2p+18, -0xc.7739f9fd8b5a932p-4L},
      // near a double tie: -0.1240118054212379708478587; as a double bfbfbf3cd89a255c, not the
      //   correctly rounded bfbfbf3cd89a255d
      {mathCos, -0x1.f425ad93e58b4p+20, -0xf.df9e6c4d12ae4p-7L},
      // near a double tie: -0.6630605935627603142457064
      {mathCos, 0x1.fd05006b36c5p+24, -0xa.9be56cc9e4fb4p-4L},
      // 2^53 - 1, the largest argument: -0.9999027034384584063225459
      {mathCos, 0x1.fffffffffffffp+52, -0xf.ff99fa2733e0d92p-4L},
      // pi/2: 6.12323399573676588613033e-17
      {mathCos, 0x1.921fb54442d18p+0, 0x8.d313198a2e03707p-57L},
      // odd multiple of pi/2, closest below 2^53: -1.643977943727061297379917e-16
      {mathCos, 0x1.508ecb38f52f9p+52, -0xb.d89aa24e0b5f58ep-56L},
      // odd multiple of pi/2: 2.593568520785500886784375e-16
      {mathCos, 0x1.8577cec54ab8p+47, 0x9.58250d7c61b1026p-55L},
      // near an extended tie: 0.0001302869181633854955051028
      {mathTan, 0x1.113b419507b3ep-13, 0x8.89da0d77bdf8ba6p-16L},
      // near an extended tie: -3.383131048994032373977876
      {mathTan, -0x1.3ef5c6bf59c7ap+17, -0xd.885381760bd1dc9p-2L},
      // near a double tie: -1.609686527562435354177242
      {mathTan, -0x1.d90723ff7e5fap+38, -0xc.e0a354858a29cp-3L},
      // near a double tie: -1.137999122572109667039806; as a double bff2353e91652eb8, not the
      //   correctly rounded bff2353e91652eb9
      {mathTan, -0x1.ac1b40abea8eap+8, -0x9.1a9f48b2975c4p-3L},
      // 2^53 - 1, the largest argument: 0.01395068194141697111800914
      {mathTan, 0x1.fffffffffffffp+52, 0xe.49166ac7f871d87p-10L},
      // pi/2: 16331239353195369.75596774
      {mathTan, 0x1.921fb54442d18p+0, 0xe.814b3e18e6da706p+50L},
      // odd multiple of pi/2, closest below 2^53: -6082806669126598.307063541
      {mathTan, 0x1.508ecb38f52f9p+52, -0xa.ce23e56015e3275p+49L},
      // pi/4: 0.99999999999999993876766
      {mathTan, 0x1.921fb54442d18p-1, 0xf.ffffffffffffb96p-4L},
      // near an extended tie: 0.2606524175533974775582436
      {mathAsin, 0x1.07e563928ee48p-2, 0x8.5743bd207c579f1p-5L},
      // near an extended tie: 0.05121507818026205506162761
      {mathAsin, 0x1.a35edb183c9p-5, 0xd.1c6e6dd8a7b02f4p-8L},
      // near a double tie: -0.2650982780820512474395586
      {mathAsin, -0x1.0c4ace79c3de4p-2, -0x8.7baf6252d38c4p-5L},
      // near a double tie: 0.1311612597343317226927747; as a double 3fc0c9e46487d2aa, not the
      //   correctly rounded 3fc0c9e46487d2a9
      {mathAsin, 0x1.0bd946cb18328p-3, 0x8.64f23243e954cp-6L},
      // 1, the domain's end: 1.570796326794896619231322
      {mathAsin, 0x1p+0, 0xc.90fdaa22168c235p-3L},
      // -1, the domain's end: -1.570796326794896619231322
      {mathAsin, -0x1p+0, -0xc.90fdaa22168c235p-3L},
      // just below 1: 1.570796311893735425383665
      {mathAsin, 0x1.fffffffffffffp-1, 0xc.90fda822168c235p-3L},
      // 1/2: 0.5235987755982988730771072
      {mathAsin, 0x1p-1, 0x8.60a91c16b9b2c23p-4L},
      // near an extended tie: 0.65650310275793630565371
      {mathAcos, 0x1.95923f517cc38p-1, 0xa.810965c115f8641p-4L},
      // near an extended tie: 0.01791046365106117237742551
      {mathAcos, 0x1.ffeafa44ffcbep-1, 0x9.2b8f6f4666fd185p-9L},
      // near a double tie: 2.503395080567059947677044e-06
      {mathAcos, 0x1.fffffffff91cp-1, 0xa.800000000303cp-22L},
      // 1, the domain's end: 0
      {mathAcos, 0x1p+0, 0x0p+0L},
      // -1, the domain's end: 3.141592653589793238462643
      {mathAcos, -0x1p+0, 0xc.90fdaa22168c235p-2L},
      // just below 1: 1.490116119384765638786344e-08
      {mathAcos, 0x1.fffffffffffffp-1, 0x8.000000000000055p-29L},
      // just above -1: 3.141592638688632044614987
      {mathAcos, -0x1.fffffffffffffp-1, 0xc.90fda922168c235p-2L},
      // 0: 1.570796326794896619231322
      {mathAcos, 0x0p+0, 0xc.90fdaa22168c235p-3L},
      // near an extended tie: -1.570796326794896463510762
      {mathAtan, -0x1.6d08e6cff832cp+52, -0xc.90fdaa22168bc98p-3L},
      // near an extended tie: 1.570796326660783130658387
      {mathAtan, 0x1.bc6f335907cb8p+32, 0xc.90fdaa1d7adf68cp-3L},
      // near a double tie: -1.570796326794818287275904
      {mathAtan, -0x1.738b77cd2ea8p+43, -0xc.90fdaa2215dbcp-3L},
      // near a double tie: -0.0001322645995048394408155725
      {mathAtan, -0x1.1561043e4ba39p-13, -0x8.ab08211944d84p-16L},
      // 1: 0.7853981633974483096156608
      {mathAtan, 0x1p+0, 0xc.90fdaa22168c235p-4L},
      // largest double: 1.570796326794896619231322
      {mathAtan, 0x1.fffffffffffffp+1023, 0xc.90fdaa22168c235p-3L},
      // smallest subnormal: 4.940656458412465441765688e-324
      {mathAtan, 0x0.0000000000001p-1022, 0x8p-1077L},
      // near an extended tie: 0.9999978591829026333410568
      {mathSqrt, 0x1.ffff705514e99p-1, 0xf.fffdc1542b5608p-4L},
      // near an extended tie: 0.8849258806817347570419698
      {mathSqrt, 0x1.90f1ac243d602p-1, 0xe.28a80a4e97c0a82p-4L},
      // just above 1: near a double tie: 1.000000000000000111022302
      {mathSqrt, 0x1.0000000000001p+0, 0x8.0000000000004p-3L},
      // 2: 1.414213562373095048801689
      {mathSqrt, 0x1p+1, 0xb.504f333f9de6484p-3L},
      // smallest subnormal: 2.222758749485077483442713e-162
      {mathSqrt, 0x0.0000000000001p-1022, 0x8p-540L},
      // largest double: 1.340780792994259635529117e+154; as a double 5ff0000000000000, not the
      //   correctly rounded 5fefffffffffffff
      {mathSqrt, 0x1.fffffffffffffp+1023, 0xf.ffffffffffffcp+508L},
  };
  for (const FunctionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
    const MathCall call = c.function(c.x);
    EXPECT_FALSE(call.failed);
    EXPECT_EXTENDED(call.value, c.value);
  }
}

struct PowerCase {
  double base, exponent;
  long double value; // 0 with `fails`
  bool fails = false;
};

// pow(b, e) by the general rule: the true power correctly rounded to extended, and an error where
// v = e·ln b reaches ±709.78125 (ln b correctly rounded to extended, v rounded to extended). The
// powers were computed outside the project as exact rationals where the exponent is whole and
// with mpmath at 150 digits otherwise, then rounded to 64 bits.
TEST(LibraryValues, GeneralPowerIsTheTruePowerCorrectlyRounded) {
  const std::vector<PowerCase> cases{
      // 10^0.5 = 3.162277660168379332
      {10, 0.5, 0xc.a62c1d6d2da949p-2L},
      // 2^0.5 = 1.4142135623730950488, the correctly rounded root
      {2, 0.5, 0xb.504f333f9de6484p-3L},
      // 10^−0.5 = 0.3162277660168379332
      {10, -0.5, 0xa.1e89b12424876dap-5L},
      // 308.25 F 10ˣ: 1.7782794100389228012e308
      {10, 308.25, 0xf.d3c42c4ec0e971p+1020L},
      // 10^−307.5 = 3.162277660168379332e−308
      {10, -307.5, 0xb.5e9ebd71b751325p-1025L},
      // 2^1023.5 = 1.2711610061536462837e308
      {2, 1023.5, 0xb.504f333f9de6484p+1020L},
      // 2^−1020.5 = 6.2934592559654346209e−308
      {2, -1020.5, 0xb.504f333f9de6484p-1024L},
      // 1.5^1000.5 = 1.511139943175572903e176
      {1.5, 1000.5, 0x9.8bebcaad1465fabp+582L},
      // 0.5^1000.5 = 6.5991703327832115731e−302
      {0.5, 1000.5, 0xb.504f333f9de6484p-1004L},
      // 3^(1/3) = 1.442249570307408353
      {3, 0x1.5555555555555p-2, 0xb.89ba24891f7b1d9p-3L},
      // (−1.01)^5001, a whole exponent beyond 4096: −4.0849833148789476441e21
      {-1.01, 5001, -0xd.d728819b69557d3p+68L},
      // The limits of 10ˣ and 2ˣ, about 308.2540802333924 and 1023.9978894909696: the last
      // exponents with |v| < 709.78125 give about 1.7951e308 and 5.5708e−309.
      {10, 0x1.34410b66f4fbp+8, 0xf.fa032aa414bb48fp+1020L},
      {10, 0x1.34410b66f4fb1p+8, 0, true}, // overflow
      {10, -0x1.34410b66f4fbp+8, 0x8.02ff89e9c5e78f7p-1027L},
      {10, -0x1.34410b66f4fb1p+8, 0, true}, // underflow
      {2, 0x1.ffffbad7c45e4p+9, 0xf.fa032aa41693437p+1020L},
      {2, 0x1.ffffbad7c45e5p+9, 0, true}, // overflow
      {2, -0x1.ffffbad7c45e4p+9, 0x8.02ff89e9c4fae14p-1027L},
      {2, -0x1.ffffbad7c45e5p+9, 0, true}, // underflow
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.base << " ^ " << c.exponent);
    const MathCall call = mathPow(c.base, c.exponent);
    EXPECT_EQ(call.failed, c.fails);
    if (!c.fails) {
      EXPECT_EXTENDED(call.value, c.value);
    }
  }
}

// 10^n in number entry: the exact power of ten (a rational, computed outside the project)
// correctly rounded to extended, for small and large n alike.
TEST(LibraryValues, EntryPowersOfTenAreTheTruePowerCorrectlyRounded) {
  const std::vector<std::pair<double, long double>> cases{
      {256, 0xa.a7eebfb9df9de8ep+847L},  {-256, 0xc.0314325637a193ap-854L},
      {300, 0xb.f21e44003acdd2dp+993L},  {-300, 0xa.b70fe17c79ac6cap-1000L},
      {308, 0x8.e679c2f5e44ff8fp+1020L}, {-308, 0xe.61acf033d1a45dfp-1027L},
      {-290, 0xc.795830d75038c1ep-967L}, {-1, 0xc.ccccccccccccccdp-7L},
      {-22, 0xf.1c90080baf72cb1p-77L},   {22, 0x8.78678326eac9p+70L},
      {23, 0xa.968163f0a57b4p+73L},      {27, 0xc.ecb8f27f4200f3ap+86L},
  };
  for (const auto& [n, value] : cases) {
    SCOPED_TRACE(n);
    const MathCall call = entryPowerOfTen(n);
    EXPECT_FALSE(call.failed);
    EXPECT_EXTENDED(call.value, value);
  }
}

struct KeyCase {
  double x;
  const char* keys;
  std::uint64_t X; // the bits of X afterwards
  bool radians = false;
};

// What X receives: the library's extended value, through the formula of the key at extended
// precision, rounded once to a double.
TEST(LibraryValues, FunctionKeysGiveTheDoubleOfTheExtendedFormula) {
  const std::vector<KeyCase> cases{
      // The decimal logarithm of the report.
      {fromBits(0x3fe2f0307f23cc8e), "F 0", 0xbfcd28e3d400112c},
      // Where the extended value is a double tie, the even double: ln(1 − 2^−52) is
      // −2.220446049250313327e−16 and the root of the largest double 1.3407807929942596355e154,
      // whose correctly rounded doubles are bcb0000000000001 and 5fefffffffffffff. The same
      // double as the x87's own square root rounded to extended and stored.
      {0x1.ffffffffffffep-1, "F /-/", 0xbcb0000000000000},
      {DBL_MAX, "F -", 0x5ff0000000000000},
      // lg₂ = ln X / ln 2, both correctly rounded to extended: log2 3 = 1.5849625007211561815
      // and log2 10 = 3.3219280948873623479 come out correctly rounded.
      {3, "F ,", 0x3ff95c01a39fbd68},
      {10, "F ,", 0x400a934f0979a371},
      {8, "F ,", 0x4008000000000000},
      {0x1p-1074, "F ,", 0xc090c80000000000},
      // Degrees: the argument divided by 180/π (57.29577951308232), the inverse functions'
      // results multiplied by it, at extended precision.
      {30, "F 7", 0x3fdfffffffffffff},
      {90, "F 8", 0x3c91a62633145c07},
      {1, "F 6", 0x4046800000000000},
      {0.5, "F 5", 0x404e000000000000},
      {0.8660254037844386, "F 4", 0x404dffffffffffff},
      // Radians: sin π = 1.2246467991473532e−16 (with the x87's 66-bit π it would be
      // 1.2246063538e−16), the closest multiple of π/2 below 2^53, the largest argument.
      {3.141592653589793, "F 7", 0x3ca1a62633145c07, true},
      {6134899525417045.0, "F 7", 0x3c9b5ebde2aae00b, true},
      {9007199254740991.0, "F 9", 0x3f8c922cd58ff0e4, true},
      // Powers of ten and two by the general rule.
      {0.5, "F 1", 0x40094c583ada5b53},
      {308.25, "F 1", 0x7fefa788589d81d3},
      {0x1.34410b66f4fbp+8, "F 1", 0x7feff40655482977},
      {1023.5, "F 2", 0x7fe6a09e667f3bcd},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.keys << (c.radians ? " (rad)" : ""));
    auto calc = startedCalculator();
    if (c.radians) {
      calc->angleSwitchMoved(0);
    }
    setStack(*calc, c.x);
    press(*calc, c.keys);
    EXPECT_EQ(calc->state().entryState, EntryResult);
    EXPECT_BITS(calc->state().X, fromBits(c.X));
    EXPECT_EQ(calc->text("Label37"), NumberText(calc->state().X, ','));
  }
}

TEST(LibraryValues, YToThePowerXByTheGeneralRule) {
  auto calc = startedCalculator();
  setStack(*calc, 1000.5, 1.5);
  press(*calc, "F ↔");
  EXPECT_BITS(calc->state().X, fromBits(0x648317d7955a28cc)); // 1.511139943175572903e176
}

TEST(LibraryValues, PowersAtTheirLimitShowError) {
  for (double x : {0x1.34410b66f4fb1p+8, -0x1.34410b66f4fb1p+8}) {
    SCOPED_TRACE(x);
    auto calc = startedCalculator();
    setStack(*calc, x);
    press(*calc, "F 1");
    EXPECT_BITS(calc->state().X, x);
    EXPECT_EQ(calc->text("Label37"), errorWord);
  }
}

} // namespace
} // namespace zh958r::test
