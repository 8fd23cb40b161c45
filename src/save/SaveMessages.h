#pragma once

// What the error box says when a save, a load or the puzzle box meets a file it cannot write
// or read: the slot as the screens show it, the file, and the reason in the player's words.

#include <exception>
#include <string>

namespace save_messages {

std::string saveFailed(const std::string& detail);
// slot: the save slot as the files name it ("0" to "2").
std::string loadFailed(const std::string& slot, const std::string& detail);
std::string spoolFailed(const std::string& detail);
// A puzzle slot whose files cannot be read: taking it out says why.
std::string puzzleSlotUnreadable(const std::string& detail);

// The save slot as the save screen numbers it: "スロット2" for the files of "1".
std::string slotOnScreen(const std::string& slot);

// Why a file could not be written or read, for an error number the system gave, in the
// player's words where the cause is a common one; otherwise the system's own reason.
std::string reasonInWords(int code, const std::string& reason);

// What a failed write or read says: the file, then the reason.
std::string failure(const std::exception& e);

}  // namespace save_messages
