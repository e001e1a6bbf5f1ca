// The table behind the screen reader's descriptions. The F meanings are those of the olive
// captions, written out in words as a listener needs them; the keyboard keys are those of the
// hidden keyboard field's key map.
#include "ScreenReader.h"

namespace zh958r::form {

namespace {

using C = std::string_view;

// The captions member of AccessibleInfo is a span and owns nothing, so the label names need arrays
// of their own that live as long as the table. A caption made of two labels lists both. Keep a
// label in one array only: keyOfCaption() stops at the first key that has it.
constexpr C tenPower[] = {"Label6", "Label29"};
constexpr C twoPower[] = {"Label15", "Label38"};
constexpr C ePower[] = {"Label11", "Label43"};
constexpr C asinCaption[] = {"Label16"};
constexpr C acosCaption[] = {"Label17"};
constexpr C atgCaption[] = {"Label18"};
constexpr C sinCaption[] = {"Label21"};
constexpr C cosCaption[] = {"Label22"};
constexpr C tgCaption[] = {"Label23"};
constexpr C lgCaption[] = {"Label12"};
constexpr C lg2Caption[] = {"Label32", "Label46"};
constexpr C lnCaption[] = {"Label13"};
constexpr C parallelCaption[] = {"Label33"};
constexpr C cancelCaption[] = {"Label10"};
constexpr C squareCaption[] = {"Label24", "Label45"};
constexpr C piCaption[] = {"Label25"};
constexpr C reciprocalCaption[] = {"Label19"};
constexpr C rootCaption[] = {"Label20"};
constexpr C yPower[] = {"Label14", "Label44"};
constexpr C rollCaption[] = {"Label7"};

// Shared by the fourteen register panels, Panel6 to Panel19, so that they are described in the
// same words.
constexpr C registerAction = "щелчок: число регистра в X; П, затем щелчок: запись X в регистр";
constexpr C parameterAction = "щелчок: значение в X; П, затем щелчок: запись X и пометка; "
                              "F, затем щелчок: расчёт по двум помеченным параметрам";
constexpr C markAction = "щелчок: пометить параметр как известный";

// An empty field means there is nothing to say, and accessibleDescription() leaves that part out.
// Button11, for example, gives "F: двоичный логарифм (lg₂); П: запись X в регистр a; клавиша , или
// .". Both lookups scan from the top and take the first match, so a control needs a single entry.
constexpr AccessibleInfo infos[] = {
    {"Panel6", "", "", registerAction, "", "", {}},
    {"Panel7", "", "", registerAction, "", "", {}},
    {"Panel8", "", "", registerAction, "", "", {}},
    {"Panel9", "", "", registerAction, "", "", {}},
    {"Panel10", "", "", registerAction, "", "", {}},
    {"Panel11", "", "", registerAction, "", "", {}},
    {"Panel12", "", "", registerAction, "", "", {}},
    {"Panel13", "", "", registerAction, "", "", {}},
    {"Panel14", "", "", registerAction, "", "", {}},
    {"Panel15", "", "", registerAction, "", "", {}},
    {"Panel16", "", "", registerAction, "", "", {}},
    {"Panel17", "", "", registerAction, "", "", {}},
    {"Panel18", "", "", registerAction, "", "", {}},
    {"Panel19", "", "", registerAction, "", "", {}},
    {"Label61", "", "", markAction, "", "", {}},
    {"Label62", "", "", markAction, "", "", {}},
    {"Label63", "", "", markAction, "", "", {}},
    {"Label64", "", "", markAction, "", "", {}},
    {"Panel21", "", "", parameterAction, "", "", {}},
    {"Panel22", "", "", parameterAction, "", "", {}},
    {"Panel23", "", "", parameterAction, "", "", {}},
    {"Panel24", "", "", parameterAction, "", "", {}},
    {"TrackBar1", "", "", "влево: радианы (Р), вправо: градусы (Г)", "", "", {}},
    {"Button1", "десять в степени x (10ˣ)", "1", "", "1", "", tenPower},
    {"Button2", "два в степени x (2ˣ)", "2", "", "2", "", twoPower},
    {"Button3", "e в степени x (eˣ)", "3", "", "3", "", ePower},
    {"Button4", "арксинус (asin)", "4", "", "4", "", asinCaption},
    {"Button5", "арккосинус (acos)", "5", "", "5", "", acosCaption},
    {"Button6", "арктангенс (atg)", "6", "", "6", "", atgCaption},
    {"Button7", "синус (sin)", "7", "", "7", "", sinCaption},
    {"Button8", "косинус (cos)", "8", "", "8", "", cosCaption},
    {"Button9", "тангенс (tg)", "9", "", "9", "", tgCaption},
    {"Button10", "десятичный логарифм (lg)", "0", "", "0", "", lgCaption},
    {"Button11", "двоичный логарифм (lg₂)", "a", "", ",", ".", lg2Caption},
    {"Button12", "натуральный логарифм (ln)", "b", "", "", "", lnCaption},
    {"Button13", "параллельное соединение X·Y/(X+Y)", "c", "", "", "", parallelCaption},
    {"Button23", "", "", "запись X в регистр: затем клавиша или панель регистра", "", "", {}},
    {"BitBtn1", "отмена F (Cf)", "d", "", "Esc", "", cancelCaption},
    {"BitBtn2", "квадрат (x²)", "", "", "*", "", squareCaption},
    {"BitBtn3", "число пи (π)", "", "", "+", "", piCaption},
    {"BitBtn4", "обратная величина (1/x)", "", "", "/", "", reciprocalCaption},
    {"BitBtn5", "квадратный корень (√)", "", "", "-", "", rootCaption},
    {"BitBtn6", "Y в степени X (yˣ)", "", "", "", "", yPower},
    {"BitBtn7", "сдвиг стека вниз (↓)", "", "", "Enter", "Backspace", rollCaption},
    {"BitBtn12", "", "", "вторая функция следующей клавиши", "", "", {}},
    {"Edit1", "", "", "цифры, запятая, + - * /, Enter: ввод в стек, Esc: сброс", "", "", {}},
};

// Reading order: the top row of the keypad (F, П, the switch), its four rows of keys, the
// register panels from d at the top down to 0, then each parameter's label and panel, f first.
constexpr std::string_view tabStops[] = {
    "Edit1",   "BitBtn12", "Button23", "TrackBar1", "Button7",  "Button8",  "Button9",  "BitBtn2",
    "BitBtn3", "Button4",  "Button5",  "Button6",   "BitBtn4",  "BitBtn5",  "Button1",  "Button2",
    "Button3", "BitBtn6",  "BitBtn7",  "Button10",  "Button11", "Button12", "Button13", "BitBtn1",
    "Panel19", "Panel18",  "Panel17",  "Panel16",   "Panel15",  "Panel14",  "Panel13",  "Panel12",
    "Panel11", "Panel10",  "Panel9",   "Panel8",    "Panel7",   "Panel6",   "Label64",  "Panel24",
    "Label63", "Panel23",  "Label62",  "Panel22",   "Label61",  "Panel21",
};

// The parameter a label marks, as its bit in the calculator's marks; 0 for any other control.
std::uint8_t parameterBitOf(std::string_view control) {
  // Runs parallel to controls::parameterLabels: position p must mean the same parameter in both,
  // and that list must not be longer than this one.
  constexpr std::uint8_t bits[] = {ParamR, ParamL, ParamC, Paramf};
  for (std::size_t p = 0; p < controls::parameterLabels.size(); ++p) {
    if (controls::parameterLabels[p].name == control) {
      return bits[p];
    }
  }
  return 0;
}

// Compares names, because the kind of a control does not tell a prefix key from the other keys.
bool isPrefixKey(std::string_view control) {
  return control == controls::functionKey.name || control == controls::storeKey.name;
}

} // namespace

std::span<const AccessibleInfo> accessibleInfos() {
  return infos;
}

// The pointer leads into the static table, so it stays valid and must not be freed. Callers have
// to test for nullptr, since not every control has an entry.
const AccessibleInfo* accessibleInfo(std::string_view control) {
  for (const AccessibleInfo& info : infos) {
    if (info.control == control) {
      return &info;
    }
  }
  return nullptr;
}

// Joins the parts in a fixed order: the click, the F meaning, the П target, the keyboard key.
std::string accessibleDescription(std::string_view control) {
  const AccessibleInfo* info = accessibleInfo(control);
  if (info == nullptr) {
    return {};
  }
  std::string text;
  // The separator goes in before a part and only when there is text already, so whichever part
  // comes first has none in front and the last has none behind.
  auto part = [&text](std::string_view a, std::string_view b = {}) {
    if (!text.empty()) {
      text += "; ";
    }
    text.append(a).append(b);
  };
  if (!info->action.empty()) {
    part(info->action);
  }
  if (!info->fMeaning.empty()) {
    part("F: ", info->fMeaning);
  }
  if (!info->storeTarget.empty()) {
    part("П: запись X в регистр ", info->storeTarget);
  }
  if (!info->shortcut.empty()) {
    part("клавиша ", info->shortcut);
    // Appended directly instead of through part(), which would put "; " between the two keys:
    // BitBtn7 gives "клавиша Enter или Backspace". A second key is spoken only beside a first one.
    if (!info->alsoKey.empty()) {
      text.append(" или ").append(info->alsoKey);
    }
  }
  return text;
}

// The table read backwards, from caption to key: "Label38" stands in twoPower, so the answer is
// "Button2".
std::string_view keyOfCaption(std::string_view caption) {
  for (const AccessibleInfo& info : infos) {
    for (std::string_view c : info.captions) {
      if (c == caption) {
        return info.control;
      }
    }
  }
  return {};
}

} // namespace zh958r::form

namespace zh958r::form {

// The tests by name must come before the switch. A prefix key would otherwise be given the role of
// its kind, and a parameter label would end as a button or plain text.
Role accessibleRole(const Control& c) {
  if (isPrefixKey(c.name)) {
    return Role::ToggleButton;
  }
  if (parameterBitOf(c.name) != 0) {
    return Role::CheckBox;
  }
  switch (c.kind) {
  case Kind::TrackBar:
    return Role::Slider;
  case Kind::Edit:
  case Kind::Memo:
    return Role::Text;
  case Kind::Button:
  case Kind::BitBtn:
    return Role::PushButton;
  // The kind does not settle these two; whether they have a click handler does, below.
  case Kind::Label:
  case Kind::Panel:
    break;
  }
  if (!c.onClick.empty()) {
    return Role::PushButton;
  }
  // Only labels and panels without a click handler get this far.
  return c.kind == Kind::Label ? Role::StaticText : Role::Grouping;
}

// A panel is recognised by its press effect and a display line by its parent, so changing either
// field in the form table also changes what is spoken.
bool heardWithValue(const Control& c) {
  return c.pressEffect || (c.kind == Kind::Label && c.parent == "Panel2");
}

std::string accessibleName(const Control& c, std::string_view shown) {
  std::string name(c.accessibleName);
  if (heardWithValue(c)) {
    // Gives npos when the text is empty or all blanks; the length is then 0 and the name ends in
    // ": ". For "12.5  " the last non-blank is at 3, so 4 characters are kept. Leading blanks
    // stay.
    const std::size_t end = shown.find_last_not_of(' ');
    name.append(": ").append(shown.substr(0, end == std::string_view::npos ? 0 : end + 1));
  }
  return name;
}

const Control* labelledBy(const Control& c) {
  // Decided by the kind alone, so an Edit gets this label whatever its name.
  return c.kind == Kind::Edit ? findControl(displayLineNames[YLine]) : nullptr;
}

bool offersDefaultAction(const Control& c) {
  return !c.onClick.empty() || c.kind == Kind::TrackBar;
}

// F and П are both read from the one prefixMode, so they are never checked at the same time. The
// parameter marks are separate bits, and several can be checked at once.
AccessibleState accessibleState(const Control& c, const State& state) {
  if (c.name == controls::functionKey.name) {
    return {true, state.prefixMode == PrefixF};
  }
  if (c.name == controls::storeKey.name) {
    return {true, state.prefixMode == PrefixStore};
  }
  // Zero means the control is no parameter label, and it then falls through to the default state,
  // neither checkable nor checked.
  if (const std::uint8_t bit = parameterBitOf(c.name); bit != 0) {
    return {true, (state.markedParams & bit) != 0};
  }
  return {};
}

std::string_view accessibleValueText(const Control& c, int angleSwitchPosition) {
  if (c.kind != Kind::TrackBar) {
    return {};
  }
  // Any position other than 0 counts as degrees.
  return angleSwitchPosition == 0 ? "Р" : "Г";
}

// nextInTabOrder() relies on this list: it must not be empty, as its length is the divisor for
// going round, and the keyboard field must stay first, since a control outside the list counts as
// index 0. With 46 entries, going back from "Edit1" gives (0 + 45) % 46 = 45, "Panel21".
std::span<const std::string_view> tabOrder() {
  return tabStops;
}

} // namespace zh958r::form
