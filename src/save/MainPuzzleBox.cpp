// The puzzle box: the nine puzzle slots of the spool folder, storing the running puzzle into
// one and taking a stored one out.
#include "shell/Main.h"

// Until the box is built, these only say that they were asked for.
void Main::showSavePazzle(bool save, bool load) {
    sysTitle(std::string("showSavePazzle ") + (save ? "true" : "false") + " " + (load ? "true" : "false"));
}
void Main::hideSavePazzle(fw::MouseEvent&) { sysTitle("hideSavePazzle"); }
void Main::onClick_SPLBox_Save(fw::MouseEvent&) { sysTitle("onClick_SPLBox_Save"); }
void Main::onClick_SPLBox_Load(fw::MouseEvent&) { sysTitle("onClick_SPLBox_Load"); }
void Main::onClick_SPLBox_UwagakiSave(fw::MouseEvent&) { sysTitle("onClick_SPLBox_UwagakiSave"); }
void Main::hideSavePazzle_Uwagaki(fw::MouseEvent&) { sysTitle("hideSavePazzle_Uwagaki"); }
void Main::onClick_SPLBox_Toridasi(fw::MouseEvent&) { sysTitle("onClick_SPLBox_Toridasi"); }
void Main::hideSavePazzle_Toridasi(fw::MouseEvent&) { sysTitle("hideSavePazzle_Toridasi"); }
void Main::sp_SavePazzle(const std::string& key) { sysTitle("sp_SavePazzle " + key); }
void Main::sp_LoadPazzle(const std::string& key) { sysTitle("sp_LoadPazzle " + key); }
bool Main::sp_checkSavePazzleID(const std::string& fileId, int count, const std::string& image) {
    sysTitle("sp_checkSavePazzleID " + fileId + " " + std::to_string(count) + " " + image);
    return false;
}
