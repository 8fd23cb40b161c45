/*
 * Builds the Japanese texts of the error box for a failed save, load or puzzle-box restore. Each
 * message states the outcome and then a detail line, which failure makes from a fw::WriteError or
 * fw::ReadError as the file's path and a reason that reasonInWords picks from the error number.
 */
#include "save/SaveMessages.h"

#include <cerrno>

#include "fw/core/Files.h"
#include "shell/TextParse.h"

namespace save_messages {

std::string saveFailed(const std::string& detail) {
    return "セーブできませんでした。前の記録はそのまま残っています。\n" + detail;
}

std::string loadFailed(const std::string& slot, const std::string& detail) {
    return slotOnScreen(slot) + "の記録は読み込めませんでした。\n何も変わっていません。\n" + detail;
}

std::string spoolFailed(const std::string& detail) {
    return "パズル箱の中身を戻せませんでした。前のままです。\n" + detail;
}

std::string puzzleSlotUnreadable(const std::string& detail) {
    return "このパズルは読めないので、取り出せません。\n" + detail;
}

// The files number slots from 0 and the screen from 1, so "1" gives スロット2.
std::string slotOnScreen(const std::string& slot) { return "スロット" + std::to_string(textparse::parseInt(slot) + 1); }

std::string reasonInWords(int code, const std::string& reason) {
    switch (code) {
    case EISDIR:
        return "同じ名前のフォルダーがあります";
    case EINVAL:
        return "ふつうのファイルではありません";
    case EFBIG:
        return "ゲームの記録にしては大きすぎます";
    case ENOTEMPTY:
        return "中身のあるフォルダーです";
    case EACCES:
    case EPERM:
    case EROFS:
        return "書き込みが許されていません";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空きが足りません";
    // Any other code, 0 included, keeps the system's reason unchanged.
    default:
        return reason;
    }
}

std::string failure(const std::exception& e) {
    if (auto* write = dynamic_cast<const fw::WriteError*>(&e))
        return write->path() + "：" + reasonInWords(write->code(), write->reason());
    if (auto* read = dynamic_cast<const fw::ReadError*>(&e)) {
        const int code = read->code();
        // Permission codes on reading get their own wording here, since reasonInWords words them
        // as writing.
        if (code == EACCES || code == EPERM) return read->path() + "：読むことが許されていません";
        return read->path() + "：" + reasonInWords(code, e.what());
    }
    return e.what();
}

}  // namespace save_messages
