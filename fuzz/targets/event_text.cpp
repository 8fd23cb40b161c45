// One event's text through the rules the event scene reads it by: prepared, then read page by
// page, row by row, with the window shown and hidden, to its end, and skipped to its last line.
#include "FuzzTarget.h"
#include "event/EventText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    event_text::length(text);
    event_text::substr(text, 3, 40);
    for (bool windowShown : {true, false}) {
        auto prepared = event_text::prepare(text);
        int cursor = 0;
        bool last = false;
        event_text::LineCursor c{prepared.lines, cursor, last};
        // Every row either takes a line or ends the page, so the rows read are bounded by the
        // text's characters; the cap only guards the harness itself.
        for (size_t rows = 0; rows < 4 * size + 64 && !last; ++rows) {
            auto next = event_text::readNext(c, int(rows % 4), windowShown);
            if (next.kind == event_text::LineKind::End) break;
        }
        event_text::lastLine(prepared.lines);
    }
    return 0;
}
