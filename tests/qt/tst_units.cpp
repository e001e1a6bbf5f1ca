// The small pieces of the shell on their own: typed keys as Windows-1251 bytes, centring, the
// activation rule, and the start-up check for a display: Qt's choice of platform and what the
// answers of the displays make of it.
#include "Activation.h"
#include "KeyCodes.h"
#include "Placement.h"
#include "Startup.h"
#include "Windows1251.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace zh958r::qt;

namespace {

// The display settings of one case, the others unset, restored afterwards.
class Environment {
public:
  // Saves first and sets second: saved_ gets one entry per name, in the order of names, and only
  // then do the settings of the case go in. A case sees none of the six variables it didn't list.
  // The object must be a named local, because a temporary would restore the old values before the
  // test read anything.
  explicit Environment(const QStringList& settings) {
    for (const char* name : names) {
      // Keeps "unset" apart from "set but empty", which qgetenv alone doesn't tell by its
      // contents, so that the destructor unsets the one and writes back the other.
      saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                       : std::nullopt);
      qunsetenv(name);
    }
    for (const QString& s : settings) {
      // Splits at the first "=" only: "DISPLAY=:0" gives "DISPLAY" and ":0", and a further "="
      // would stay in the value. A variable that is not in names would be set here but not put
      // back afterwards.
      qputenv(s.section(u'=', 0, 0).toLatin1(), s.section(u'=', 1).toLocal8Bit());
    }
  }
  ~Environment() {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      // The index pairs each name with its saved value, so saved_ must hold exactly one entry per
      // name.
      saved_[i] ? qputenv(names[i], *saved_[i]) : qunsetenv(names[i]);
    }
  }

private:
  // A case may set only these variables. One that needs another has to add it here, or its value
  // leaks into the cases that follow.
  static constexpr const char* names[] = {"DISPLAY",          "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                          "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "WAYLAND_SOCKET"};
  std::vector<std::optional<QByteArray>> saved_;
};

// A command line "zh958r ARGUMENTS..." as main() receives it.
class Arguments {
public:
  explicit Arguments(const QStringList& arguments) {
    bytes_.push_back("zh958r");
    for (const QString& a : arguments) {
      bytes_.push_back(a.toLocal8Bit());
    }
    // The pointers are taken from the stored strings, by non-const reference, because argv must be
    // writable and has to live as long as this object.
    for (QByteArray& b : bytes_) {
      argv_.push_back(b.data());
    }
    // argv[argc] must be a null pointer. For "-platform xcb" argv_ holds four entries, the null
    // among them, and argc() gives 3.
    argv_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(argv_.size()) - 1; }
  char** argv() { return argv_.data(); }

private:
  // Owns the characters that argv_ points to.
  std::vector<QByteArray> bytes_;
  std::vector<char*> argv_;
};

} // namespace

// Each slot ending in _data fills a table, and Qt Test runs the slot of the same name once per
// row. The start-up cases use made-up probes and a controlled environment, so their results don't
// depend on the displays of the machine.
class UnitsTest : public QObject {
  Q_OBJECT

private slots:
  void windows1251Bytes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte"); // -1: no character
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << 55;
    QTest::newRow("full stop") << int(Qt::Key_Period) << "." << 46;
    QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 44;
    QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << "*" << 42;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << 8;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << 27;
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << 32;
    QTest::newRow("А") << 0x0410 << "А" << 0xC0;
    // The key code is that of the capital Я (0x042F) while the text is small, so the byte has to
    // follow the text: 0xFF, not the 0xDF of the capital.
    QTest::newRow("я") << 0x042F << "я" << 0xFF;
    QTest::newRow("Ж") << 0x0416 << "Ж" << 0xC6;
    QTest::newRow("Ё") << 0x0401 << "Ё" << 0xA8;
    QTest::newRow("ё") << 0x0451 << "ё" << 0xB8;
    // The key code says nothing here; the text alone leads to the byte.
    QTest::newRow("euro sign") << int(Qt::Key_unknown) << "€" << 0x88;
    QTest::newRow("not in the code page") << int(Qt::Key_unknown) << "ä" << -1;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << -1;
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << -1;
    // Text of more than one character gives nothing at all; it isn't cut down to its first
    // character, which would be 97.
    QTest::newRow("two characters") << int(Qt::Key_unknown) << "ab" << -1;
  }

  void windows1251Bytes() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, byte);
    const auto c = typedCharacter(key, text);
    // windows1251Byte is called only when there is a character. Either step may yield nothing, and
    // both cases end as -1, which no byte from 0 to 255 can equal.
    const auto b = c ? zh958r::window::windows1251Byte(*c) : std::nullopt;
    QCOMPARE(b ? int(*b) : -1, byte);
  }

  void centring_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("at");
    // Half of what is left over on each axis: (1024 - 316) / 2 = 354 and (768 - 410) / 2 = 179.
    QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(316, 410) << QPoint(354, 179);
    // 709 / 2 and 359 / 2 drop their halves, so the result is the same as in the row above.
    QTest::newRow("odd differences truncate")
        << QRect(0, 0, 1025, 769) << QSize(316, 410) << QPoint(354, 179);
    // The origin of the screen is added: 1920 + (1280 - 480) / 2 = 2320.
    QTest::newRow("second screen")
        << QRect(1920, 0, 1280, 1024) << QSize(480, 500) << QPoint(2320, 262);
    // Plain centring would give (-8, -105); the result is held at 0 so that the top left corner
    // stays visible.
    QTest::newRow("window larger than the screen")
        << QRect(0, 0, 300, 200) << QSize(316, 410) << QPoint(0, 0);
  }

  void centring() {
    QFETCH(QRect, screen);
    QFETCH(QSize, frame);
    QFETCH(QPoint, at);
    QCOMPARE(centredPosition(screen, frame), at);
  }

  // Focus moves between the two windows (M main, H help), another program (O, no window of
  // ours) and other windows of ours such as an error box (B); 'a' marks an activation.
  void activation_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("activations");
    QTest::newRow("first display") << "M"
                                   << "a";
    // Main was the last of the two windows to have the focus, so coming back to it doesn't count.
    QTest::newRow("another program and back") << "MOM"
                                              << "a..";
    QTest::newRow("error box and back") << "MBM"
                                        << "a..";
    QTest::newRow("help and back") << "MHM"
                                   << "a.a";
    // The other program in between doesn't erase that help was the last of the two, so main is
    // activated.
    QTest::newRow("help, another program, main") << "MHOM"
                                                 << "a..a";
    // A move to the help window is never marked, wherever the focus comes from.
    QTest::newRow("help, another program, help") << "MHOH"
                                                 << "a...";
    QTest::newRow("twice to help") << "MHMHM"
                                   << "a.a.a";
  }

  void activation() {
    QFETCH(QString, moves);
    QFETCH(QString, activations);
    QWidget main, help, box;
    // A widget that has not been shown has no windowHandle() until its native window is created.
    // Without this M, H and B would all pass a null pointer and look like O.
    for (QWidget* w : {&main, &help, &box}) {
      w->winId(); // creates the native window
    }
    // One object sees the whole sequence, because the answer to a move depends on the moves before
    // it.
    Activation a(&main, &help);
    QString seen;
    for (QChar m : moves) {
      const QWindow* to = m == u'M'   ? main.windowHandle()
                          : m == u'H' ? help.windowHandle()
                          : m == u'B' ? box.windowHandle()
                                      : nullptr;
      // One mark per move keeps both strings aligned, so a mismatch shows which move went wrong.
      seen += a.focusMovedTo(to) ? u'a' : u'.';
    }
    QCOMPARE(seen, activations);
  }

  // Qt's own choice, as Qt 6.4 makes it (checked against it with each of these settings).
  void platformOrder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("platforms");
    QTest::newRow("nothing") << QStringList{} << QStringList{} << "xcb";
    QTest::newRow("X11") << QStringList{} << QStringList{"DISPLAY=:0"} << "xcb";
    QTest::newRow("Wayland") << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"}
                             << "wayland;xcb";
    QTest::newRow("Wayland and XWayland")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << "wayland;xcb";
    // The session type alone is enough to put Wayland first.
    QTest::newRow("Wayland session, no socket named")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << "wayland;xcb";
    QTest::newRow("X11 session type does not outrank Wayland")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=w", "DISPLAY=:0"}
        << "wayland;xcb";
    QTest::newRow("QT_QPA_PLATFORM")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen", "DISPLAY=:0"} << "offscreen";
    // Empty entries are dropped, while capitals and the option after the colon are kept as
    // written.
    QTest::newRow("QT_QPA_PLATFORM list")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=Wayland:opt;;xcb"} << "Wayland:opt;xcb";
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList{"-platform", "xcb"}
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=w"} << "xcb";
    QTest::newRow("--platform") << QStringList{"--platform", "offscreen"} << QStringList{}
                                << "offscreen";
    // The name has to be a separate argument; in this form it is ignored and the default remains.
    QTest::newRow("-platform=NAME is not Qt's")
        << QStringList{"-platform=offscreen"} << QStringList{} << "xcb";
    QTest::newRow("-platform without a name") << QStringList{"-platform"} << QStringList{} << "xcb";
  }

  void platformOrder() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, platforms);
    // Must come before the request is made, and stay alive until the comparison, since the
    // expected list depends on these variables.
    const Environment env(environment);
    Arguments args(arguments);
    const DisplayRequest request = displayRequestOf(args.argc(), args.argv());
    QCOMPARE(QString::fromStdString(platformList(platformsQtTries(request))), platforms);
  }

  // What each display answers decides what Qt is given; a display that does not answer is
  // waited for no longer than the time limit.
  void plan_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("x11");     // "up", "hang" or a problem
    QTest::addColumn<QString>("wayland"); // the same
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("platforms"); // narrowed to these; empty: left to Qt
    // Both probes would answer "up", yet the plan fails: with no variable set and no platform
    // asked for, their answers don't count.
    QTest::newRow("nothing") << QStringList{} << QStringList{} << "up"
                             << "up"
                             << "zh958r: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                "start it in a graphical session"
                             << "";
    QTest::newRow("dead X display") << QStringList{} << QStringList{"DISPLAY=:987"} << "X down"
                                    << "up"
                                    << "zh958r: no display: X down"
                                    << "";
    QTest::newRow("X display that never answers")
        << QStringList{} << QStringList{"DISPLAY=127.0.0.1:9"} << "hang"
        << "up"
        << "zh958r: no display: the X display \"127.0.0.1:9\" does not answer"
        << "";
    // The probe reports which display it was asked for. Had DISPLAY been used, :0 would have
    // answered and there would be no failure.
    QTest::newRow("-display wins over DISPLAY")
        << QStringList{"-display", ":5"} << QStringList{"DISPLAY=:0"} << "X down unless :0"
        << "up"
        << "zh958r: no display: X down unless :0 (asked :5)"
        << "";
    QTest::newRow("live Wayland") << QStringList{} << QStringList{"WAYLAND_DISPLAY=w"} << "X down"
                                  << "up"
                                  << ""
                                  << "";
    // X is tried as well although DISPLAY is unset, because xcb follows in Qt's order. The
    // problems are joined in the order of the platforms.
    QTest::newRow("dead Wayland, no X")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=w"} << "X down"
        << "W down"
        << "zh958r: no display: W down; X down"
        << "";
    QTest::newRow("dead Wayland, XWayland")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << "up"
        << "W down"
        << ""
        << "xcb";
    // Silence past the time limit counts like a reported problem: Wayland drops out and xcb
    // remains.
    QTest::newRow("silent Wayland, XWayland")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << "up"
        << "hang"
        << ""
        << "xcb";
    QTest::newRow("both silent")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << "hang"
        << "hang"
        << "zh958r: no display: the Wayland display \"w\" does not answer; the X display \":0\" "
           "does not answer"
        << "";
    // Only the platforms on the list count, so an X display that is up doesn't help.
    QTest::newRow("Wayland asked for, none there, X up")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << "up"
        << "W down"
        << "zh958r: no display: W down"
        << "";
    // "wayland-egl" is judged by the Wayland probe too. No display variable is set, but the
    // platforms were named explicitly, so this is not the failure of the first row.
    QTest::newRow("-platform list narrowed")
        << QStringList{"-platform", "wayland-egl;xcb"} << QStringList{} << "up"
        << "W down"
        << ""
        << "xcb";
    // Both probes would report a problem, so the empty failure shows that a platform without a
    // display doesn't depend on them.
    QTest::newRow("offscreen is not asked")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << "X down"
        << "W down"
        << ""
        << "";
  }

  void plan() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(QString, failure);
    QFETCH(QString, platforms);
    const Environment env(environment);
    Arguments args(arguments);
    const DisplayRequest request = displayRequestOf(args.argc(), args.argv());
    // Turns a word of the table into a probe's result: no value means the display answered, a
    // string is the problem to report. "hang" also ends with no value, but only after 5 seconds,
    // far beyond the 300 ms limit.
    const auto answer = [](const QString& how) -> std::optional<std::string> {
      if (how == "hang") {
        std::this_thread::sleep_for(std::chrono::seconds(5));
      }
      return how == "up" || how == "hang" ? std::nullopt
                                          : std::optional<std::string>(how.toStdString());
    };
    // By value: the threads of probes that hang outlive this function.
    const DisplayProbes probes{
        [x11, answer](const std::string& display) -> std::optional<std::string> {
          // Answers by the display's name rather than by a fixed word, which shows the name
          // planStartup passed on.
          if (x11 == "X down unless :0") {
            return display == ":0"
                       ? std::nullopt
                       : std::optional<std::string>("X down unless :0 (asked " + display + ")");
          }
          return answer(x11);
        },
        [wayland, answer](const DisplayRequest&) { return answer(wayland); }};
    QElapsedTimer timer;
    timer.start();
    const StartupPlan plan = planStartup(request, probes, std::chrono::milliseconds(300));
    // Leaves room for two limits of 300 ms one after the other and a slow machine, but stays well
    // below the 5 seconds a hanging probe sleeps.
    QVERIFY2(timer.elapsed() < 2000, "waited for a display that does not answer");
    QCOMPARE(QString::fromStdString(plan.failure), failure);
    QCOMPARE(plan.narrowed ? QString::fromStdString(platformList(plan.platforms)) : QString(),
             platforms);
  }

  // A display that answers keeps the program from those after it in Qt's order: the first
  // probe answers only after waiting half a second for the other to be asked, which must not
  // happen.
  void laterDisplaysUnasked_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("waylandFirst");
    QTest::newRow("live Wayland, X there too")
        << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << true;
    // Here X comes first, so the roles of the two probes are swapped.
    QTest::newRow("xcb;wayland, live X")
        << QStringList{"QT_QPA_PLATFORM=xcb;wayland", "WAYLAND_DISPLAY=w", "DISPLAY=:0"} << false;
  }

  void laterDisplaysUnasked() {
    QFETCH(QStringList, environment);
    QFETCH(bool, waylandFirst);
    const Environment env(environment);
    Arguments args({});
    const DisplayRequest request = displayRequestOf(args.argc(), args.argv());
    struct Seen {
      std::mutex mutex;
      std::condition_variable changed;
      bool laterAsked = false;
      bool firstSawIt = false;
    };
    // Shared ownership, because a probe may still be running on its own thread when this function
    // returns.
    const auto seen = std::make_shared<Seen>();
    const auto first = [seen]() -> std::optional<std::string> {
      std::unique_lock lock(seen->mutex);
      // Waiting releases the mutex, so the later probe can set its flag meanwhile. The result is
      // that of the condition: true as soon as the other was asked, false after 500 ms without it.
      seen->firstSawIt = seen->changed.wait_for(lock, std::chrono::milliseconds(500),
                                                [&] { return seen->laterAsked; });
      return std::nullopt;
    };
    const auto later = [seen]() -> std::optional<std::string> {
      std::lock_guard lock(seen->mutex);
      seen->laterAsked = true;
      seen->changed.notify_all();
      return std::nullopt;
    };
    const DisplayProbes probes{
        [=](const std::string&) { return waylandFirst ? later() : first(); },
        [=](const DisplayRequest&) { return waylandFirst ? first() : later(); }};
    // The limit is far above the 500 ms that the first probe takes, so that probe counts as
    // answering and nothing is narrowed.
    const StartupPlan plan = planStartup(request, probes, std::chrono::milliseconds(6000));
    QCOMPARE(QString::fromStdString(plan.failure), QString());
    QCOMPARE(plan.narrowed, false);
    // The flags are read under the lock because a probe on another thread could still write them.
    // firstSawIt shows that both were asked at once; laterAsked also catches a request made after
    // the first answer.
    std::lock_guard lock(seen->mutex);
    QVERIFY2(!seen->firstSawIt && !seen->laterAsked,
             "the display after the one that answered was asked too");
  }

  void commandLineForQt() {
    // Of the eight arguments "--platform wayland" goes, as a pair, and six remain. The last
    // "-platform" has no name after it and is passed on.
    Arguments args({"-style", "fusion", "--platform", "wayland", "-display", ":0", "-platform"});
    std::vector<char*> qtArgs = argumentsWithoutPlatform(args.argc(), args.argv());
    QStringList seen;
    for (char* a : qtArgs) {
      // Makes the closing null pointer visible in the comparison, so that the test fails if the
      // list loses its end mark.
      seen << (a != nullptr ? QString::fromLocal8Bit(a) : QStringLiteral("(end)"));
    }
    QCOMPARE(seen,
             (QStringList{"zh958r", "-style", "fusion", "-display", ":0", "-platform", "(end)"}));
  }
};

// Creates the QApplication, which the widgets of the activation test need, before it runs the
// slots.
QTEST_MAIN(UnitsTest)
#include "tst_units.moc"
