// The paste path with any clipboard text: the context menu opens on the X line or a value
// panel while the clipboard holds the text, then "Вставить", then "Копировать" and a second
// paste of what was copied, which must show the same text again (unless that text lies beyond
// the double range, as the text of the largest doubles does). The first byte chooses the
// control (Label37, then the value panels in their order) and the decimal separator; the rest
// is the clipboard text.
#include "Invariants.h"

#include <cstdint>
#include <string>

namespace {

using namespace zh958r;

constexpr int menuControlCount = 1 + static_cast<int>(valuePanelNames.size());

// The control the window passes for a right click, with its Tag (memory panels: the register).
Sender menuControl(int index) {
  if (index == 0) {
    return {displayLineNames[XLine], 0};
  }
  const int panel = index - 1;
  return {valuePanelNames[panel],
          panel < memoryRegisterCount ? panel : panel - memoryRegisterCount};
}

void popupAndPaste(Calculator& calc, char separator, const Sender& control,
                   const ClipboardContent& clipboard) {
  fuzz::runHandler("PopupMenu1Popup", [&] { calc.PopupMenu1Popup(control, clipboard); });
  fuzz::checkState(calc, separator, "PopupMenu1Popup");
  fuzz::runHandler("N8Click", [&] { calc.N8Click({"N8", 0}); });
  fuzz::checkState(calc, separator, "N8Click");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const char separator = (data[0] / menuControlCount) % 2 == 0 ? ',' : '.';
  const Sender control = menuControl(data[0] % menuControlCount);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  auto calc = fuzz::startedCalculator(separator);
  popupAndPaste(*calc, separator, control, ClipboardContent::of(text));
  if (!calc->pasteEnabled()) {
    return 0;
  }
  std::optional<std::string> copied;
  fuzz::runHandler("N4Click", [&] { copied = calc->N4Click({"N4", 0}); });
  if (!copied) {
    fuzz::fail("nothing copied from " + std::string(control.name));
  }
  const std::string shown = *copied;
  popupAndPaste(*calc, separator, control, ClipboardContent::of(shown));
  if (!calc->pasteEnabled()) {
    if (fuzz::beyondDoubleRange(shown, separator)) {
      return 0;
    }
    fuzz::fail("the copied text '" + shown + "' does not paste");
  }
  fuzz::runHandler("N4Click", [&] { copied = calc->N4Click({"N4", 0}); });
  if (copied != shown) {
    fuzz::fail("'" + shown + "' pasted and copied again gives '" + copied.value_or("nothing") +
               "'");
  }
  return 0;
}
