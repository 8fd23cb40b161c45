// The loading and error boxes that any scene raises over the whole stage, the player's
// puzzle points with the rules that turn a piece count into points, and the event data
// store (which nothing creates).
#include <algorithm>
#include <climits>

#include "fw/Trace.h"
#include "shell/Main.h"

namespace {

const int pointsMax = 99999;

// n × factor truncated toward zero, kept inside the range of an int.
int truncatedPoints(int pieces, double factor) {
    double points = pieces * factor;
    points = std::clamp(points, double(INT_MIN), double(INT_MAX));
    return static_cast<int>(points);
}

}  // namespace

// ---- error box

void Main::error(const std::string& message) {
    _errorBox->setText(message);
    _myStage->addChild(_setError);
    _setError->gotoAndPlay(1);
    _setError->setVisible(true);
    fw::traceError("[error]" + message);
}

void Main::addOnTop(const fw::DisplayObjectPtr& object) {
    _myStage->addChild(object);
    if (_setError && _setError->visible() && object != _setError) _myStage->addChild(_setError);
}

void Main::onClickErrorButton(fw::MouseEvent&) {
    // The timeline runs on hidden until its last frame, which stops it.
    _setError->setVisible(false);
}

void Main::errorBoxLastFrame() {
    _setError->gotoAndStop(1);
    _setError->setVisible(false);
}

// ---- loading box

void Main::loadingStart() {
    _setLoading->setVisible(true);
    _loadingBox->setText("");
    addOnTop(_setLoading);
    _setLoading->play();
}

void Main::setLoadingTxt(const std::string& text) { _loadingBox->setText(text); }

void Main::loadingEnd() {
    if (_setLoading->visible()) _setLoading->stop();
    _setLoading->setVisible(false);
    _myStage->removeChild(_setLoading);
}

// ---- puzzle points

int Main::getPazzlePoint() { return _PazzlePoint; }

void Main::setPazzlePoint(int points) {
    _PazzlePoint = points;
    totonoePazzlePoint();
}

void Main::changePazzlePoint(int delta) {
    // Summed wide, so that a huge delta cannot wrap around before the clamp.
    long long sum = static_cast<long long>(_PazzlePoint) + delta;
    _PazzlePoint = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    totonoePazzlePoint();
}

void Main::totonoePazzlePoint() {
    if (_PazzlePoint >= pointsMax)
        _PazzlePoint = pointsMax;
    else if (_PazzlePoint < 0)
        _PazzlePoint = 0;
}

bool Main::checkPazzlePoint(int points) { return _PazzlePoint <= points; }

int Main::getJPoint4PCount(int pieces) { return truncatedPoints(pieces, 1.3); }

int Main::getBuyPoint4PCount(int pieces) { return truncatedPoints(pieces, 5.2); }

// ---- event data store

std::optional<std::string> Main::getEveData(const std::string& key, int index) {
    if (!_EventData) return std::nullopt;
    auto it = _EventData->find(key);
    if (it == _EventData->end() || index < 0 || index >= static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[static_cast<size_t>(index)];
}

void Main::setEveData(const std::string& key, const std::vector<std::string>& list) {
    if (!_EventData) return;
    (*_EventData)[key] = list;
}
