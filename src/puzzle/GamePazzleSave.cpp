// The store of piece records and the puzzle's save text: writing the running puzzle out, and
// resuming a stored one by refilling the store and cutting the puzzle again from it.
#include "fw/core/Clock.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PazzleSaveText.h"
#include "shell/Main.h"
#include "shell/MomentText.h"

namespace {

constexpr const char* kPlacedCountMismatch = "error!完成ピースの数があいませんでした";

}  // namespace

std::string GamePazzle::SaveGet() {
    sysTitle("SaveGet");
    // One reading of the clock, so that the date and the time belong to the same moment.
    const std::tm moment = fw::localTime();
    const std::string date = momenttext::date(moment);
    const std::string time = momenttext::time(moment);
    // A piece not cut yet has no records to write; its line is left out, and the count line
    // then counts the placed marks written so that the text resumes without complaint.
    const int cut = cutPieceCount();
    std::string pieces;
    int marks = 0;
    for (int h = 0; h < hcount; ++h) {
        for (int w = 0; w < wcount; ++w) {
            if (h * wcount + w >= cut) continue;
            const std::string name = getPID(h, w);
            pazzle_save::PieceRecords records;
            records.mask = getSpoolMask(name).value_or(std::vector<int>{});
            records.pos = getSpoolPos(name);
            records.okp = getSpoolOkP(name);
            if (records.okp != 0) ++marks;
            pieces += pazzle_save::pieceLine(h, w, records);
        }
    }
    const int placed = cut < count_max ? marks : _ok_p_count;
    return pazzle_save::headerLine(date, time, _event_fileid, _event_count, _event_image) +
           pazzle_save::countsLine(placed, wcount, hcount) + pieces;
}

void GamePazzle::load_start(const std::string& text) {
    sysTitle("load_start:");
    const auto stored = pazzle_save::readText(text);
    // A text without its event or with a grid the puzzle cannot cut changes nothing: no
    // picture is asked for, and the shell's current event keeps its value.
    if (const char* why = pazzle_save::refusal(stored)) {
        _myStage->error(why);
        return;
    }
    start_init();
    _event_fileid = stored.fileId;
    _event_count = stored.count;
    _event_image = stored.image;
    _myStage->loadEveIDandCount(_event_fileid, _event_count);
    auto picture = _myStage->getEventImage4BitmapData(_event_image);
    _myStage->setLastImage(_event_fileid, _event_count, _event_image);
    _ok_p_count = stored.placed;
    wcount = stored.columns;
    hcount = stored.rows;
    for (const auto& piece : stored.pieces) {
        const std::string name = getPID(piece.row, piece.column);
        setSpoolMask(name, piece.mask[0], piece.mask[1], piece.mask[2], piece.mask[3]);
        setSpoolPos(name, piece.pos[0], piece.pos[1]);
        if (piece.placed)
            setSpoolOkP(name);
        else
            setSpoolOk_clear(name);
    }
    if (stored.placedMarks != _ok_p_count) {
        _myStage->error(kPlacedCountMismatch);
        _ok_p_count = stored.placedMarks;
    }
    createPazzle(picture, false, wcount, hcount);
}

void GamePazzle::setSpoolMask(const std::string& name, int left, int right, int top, int bottom) {
    _Spool[name + spool_mask_fix] = {left, right, top, bottom};
}

void GamePazzle::setSpoolPos(const std::string& name, int x, int y) { _Spool[name + spool_pos_fix] = {x, y}; }

std::optional<std::vector<int>> GamePazzle::getSpoolMask(const std::string& name) {
    return record(name + spool_mask_fix);
}

std::optional<std::vector<int>> GamePazzle::getSpoolPos(const std::string& name) { return record(name + spool_pos_fix); }

int GamePazzle::getSpoolOkP(const std::string& name) {
    auto flag = record(name + spool_okp_fix);
    return flag && !flag->empty() ? flag->front() : 0;
}

void GamePazzle::setSpoolOkP(const std::string& name) { _Spool[name + spool_okp_fix] = {1}; }

void GamePazzle::setSpoolOk_clear(const std::string& name) { _Spool[name + spool_okp_fix] = {0}; }

void GamePazzle::setSpoolOK(const std::string& name, int a, int b) { _Spool[name + spool_ok_fix] = {a, b}; }

std::optional<std::vector<int>> GamePazzle::getSpoolOK(const std::string& name) { return record(name + spool_ok_fix); }

std::optional<std::vector<int>> GamePazzle::record(const std::string& key) const {
    auto found = _Spool.find(key);
    if (found == _Spool.end()) return std::nullopt;
    return found->second;
}

int GamePazzle::cutPieceCount() const {
    // Each piece cut adds its piece bitmap and its slot bitmap to the list of the running
    // puzzle, which is made anew for every puzzle.
    return int(bDataList.size() / 2);
}
