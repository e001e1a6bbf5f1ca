// Sine and cosine for the Windows build from the system's C library.
//
// mingw-w64's own libm computes sin and cos with the x87 instructions fsin and fcos, whose
// built-in value of π has only 66 bits: sin(π) comes out as 1.2246063538e-16 instead of
// 1.2246467991e-16, and arguments near 2^53 lose every digit. The system's C run-time
// (msvcrt.dll) reduces the argument exactly, as glibc does on Linux. Defined here, these two
// functions take the place of the library's for every program they are linked into; the others
// (tan, log, exp, …) are already accurate to the last place of a double.
extern "C" {

extern double (*__imp_sin)(double);
extern double (*__imp_cos)(double);

double sin(double x) {
  return __imp_sin(x);
}

double cos(double x) {
  return __imp_cos(x);
}

} // extern "C"
