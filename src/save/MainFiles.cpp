// The shell's files below the working directory: the save slots in "Save/", the working copy
// of the puzzle slots in "spool/", the ids that find a stored puzzle, and pictures written by
// the development tools.
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "fw/core/Files.h"
#include "save/SaveMessages.h"
#include "save/SaveTexts.h"
#include "fw/Trace.h"
#include "shell/Main.h"

using save_messages::reasonInWords;

namespace {

// A save text is a few kilobytes; a file far larger than any the game writes is not its own.
constexpr std::uintmax_t kMaxSaveBytes = 64u << 20;

const std::string kSpoolNotEmptied = "新しいゲームのためにパズル箱を空にしましたが、消せないものが残りました。";

}  // namespace

void Main::tidySaveFolders() {
    finishCutSaves();
    // Only now: a temporary that a cut-short commit still had to rename was renamed above.
    fw::removeLeftoverTemporaries(_saveDir);
    fw::removeLeftoverTemporaries(_tmpDir);
}

void Main::finishCutSaves() {
    for (const std::string& folder : {_saveDir, _tmpDir}) {
        try {
            if (fw::completeCommit(folder)) sys("finished the files of a save cut short in " + folder);
        } catch (const std::exception& e) {
            // The record stays for the next try; what is read meanwhile is read as it stands.
            sys(std::string("cannot finish a save cut short: ") + e.what());
        }
    }
}

void Main::writeTogether(const std::function<void()>& write) {
    if (saveBatch_) {
        write();
        return;
    }
    fw::FileBatch batch;
    saveBatch_ = &batch;
    try {
        write();
    } catch (...) {
        saveBatch_ = nullptr;
        throw;
    }
    saveBatch_ = nullptr;
    batch.commit();
}

void Main::writeSaveFile(const std::string& path, const std::string& text) {
    if (saveBatch_)
        saveBatch_->stage(path, text);
    else
        fw::writeFileAtomically(path, text);
}

std::string Main::readSaveFile(const std::string& path) {
    if (saveBatch_) {
        if (const std::string* staged = saveBatch_->staged(path)) return *staged;
    } else {
        finishCutSaves();
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    return fw::readTextFile(path, kMaxSaveBytes);
}

bool Main::spoolSlotHolds(const std::string& key, const std::string& text) {
    const std::string slot = _tmpDir + _save_pazzle_dir + key;
    try {
        const std::string id = save_texts::puzzleIdOf(text, _saveSplit, _saveSplit2);
        const std::pair<std::string, const std::string&> files[] = {{slot + _saveExp, text},
                                                                     {slot + _save_pazzle_pf4id + _saveExp, id}};
        for (const auto& [path, wanted] : files)
            if (!fw::isFile(path) || readSaveFile(path) != wanted) return false;
        return true;
    } catch (const std::exception&) {
        // Unreadable, it is written again, which reports what is wrong.
        return false;
    }
}

void Main::CheckDir2Make(const std::string& dir) {
    sys("CheckDir2Make " + dir);
    namespace fs = std::filesystem;
    std::error_code error;
    // "Save/" names the folder; without its final "/" a file of that name can be seen.
    fs::path folder = fs::path(dir).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    if (fs::is_directory(folder, error)) return;
    if (fs::exists(fs::symlink_status(folder, error))) {
        // Something else holds the name: it is kept beside, under a name no file has yet.
        fs::path aside = folder;
        aside += ".moved";
        for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n) {
            aside = folder;
            aside += ".moved" + std::to_string(n);
        }
        fs::rename(folder, aside);
        sys("CheckDir2Make: moved " + folder.string() + " to " + aside.string());
    }
    fw::makeFolders(folder.string());
}

void Main::clearTmp() {
    sysTitle("clearTmp");
    // A save cut short may still have files to put in place outside the spool.
    finishCutSaves();
    std::vector<std::string> kept;
    try {
        CheckDir2Make(_tmpDir);
    } catch (const std::exception& e) {
        // A file in the folder's place that cannot be moved aside: said below with the rest.
        kept.push_back(_tmpDir + "：" + e.what());
    }
    std::error_code listError;
    for (const auto& entry : std::filesystem::directory_iterator(_tmpDir, listError)) {
        const std::string path = _tmpDir + entry.path().filename().string();
        sys("clearTmp: " + path);
        // Files and empty folders go; a folder with something in it is not the game's to empty.
        std::error_code removeError;
        if (!std::filesystem::remove(path, removeError) && removeError) {
            sys("clearTmp: cannot remove " + path + ": " + removeError.message());
            kept.push_back(path + "：" + reasonInWords(removeError.value(), removeError.message()));
        }
    }
    if (listError && kept.empty())
        kept.push_back(_tmpDir + "：" + reasonInWords(listError.value(), listError.message()));
    if (kept.empty()) return;
    std::string list;
    for (const auto& k : kept) list += "\n" + k;
    error(kSpoolNotEmptied + list);
}

void Main::Save(const std::string& name, const std::string& text) {
    sysTitle("Save " + name);
    CheckDir2Make(_saveDir);
    writeSaveFile(_saveDir + name + _saveExp, text);
}

std::string Main::Load(const std::string& name) {
    sysTitle("Load " + name);
    return readSaveFile(_saveDir + name + _saveExp);
}

void Main::SaveTmp(const std::string& name, const std::string& text) {
    sysTitle("SaveTmp " + name);
    CheckDir2Make(_tmpDir);
    writeSaveFile(_tmpDir + name + _saveExp, text);
}

std::string Main::LoadTmp(const std::string& name) {
    sysTitle("LoadTmp " + name);
    return readSaveFile(_tmpDir + name + _saveExp);
}

bool Main::CheckFile(const std::string& path) {
    sys("CheckFile " + path);
    return fileCheck(path);
}

bool Main::fileCheck(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool Main::CheckSave(const std::string& name) {
    sys("CheckSave " + name);
    return CheckFile(_saveDir + name + _saveExp);
}

std::string Main::getSpoolPazzle(const std::string& key) { return LoadTmp(_save_pazzle_dir + key); }

std::string Main::getSpoolPazzle_id(const std::string& key) {
    return LoadTmp(_save_pazzle_dir + key + _save_pazzle_pf4id);
}

void Main::setSpoolPazzle(const std::string& key, const std::string& text) { SaveTmp(_save_pazzle_dir + key, text); }

void Main::setSpoolPazzle_id(const std::string& key, const std::string& text) {
    SaveTmp(_save_pazzle_dir + key + _save_pazzle_pf4id, text);
}

void Main::setSpoolPazzle_id4string(const std::string& key, const std::string& text) {
    sysTitle("setSpoolPazzle_id4string " + key);
    try {
        SaveTmp(_save_pazzle_dir + key + _save_pazzle_pf4id, save_texts::puzzleIdOf(text, _saveSplit, _saveSplit2));
    } catch (const std::exception& e) {
        fw::traceError(std::string("[ERROR]") + e.what());
    }
}

std::string Main::sp_getSavePazzleID(const std::string& fileId, int count, const std::string& image) {
    sys("sp_getSavePazzleID");
    return save_texts::puzzleId(fileId, count, image);
}

void Main::SaveBitmap(const std::string& name, const fw::BitmapDataPtr& bitmap) {
    const std::string path = name + ".png";
    try {
        if (!bitmap) throw std::runtime_error("no bitmap data");
        fw::writeFileAtomically(path, bitmap->encodePNG());
    } catch (const std::exception& e) {
        sys("Error writing file " + path + ": " + e.what());
    }
}
