#include <gtest/gtest.h>

#include <type_traits>

#include "fw/app/PreloaderDisplay.h"
#include "fw/assets/Preloader.h"
#include "fw/display/Bitmap.h"
#include "fw/display/MovieClip.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Stage.h"
#include "fw/events/Timer.h"
#include "fw/media/Sound.h"
#include "fw/text/TextField.h"

using namespace fw;

namespace {

// Dispatch keeps a dispatcher alive through shared_from_this: one made on the stack or by
// plain new would be destroyed under its own handlers. No kind can be made that way.
template <class... T>
constexpr bool noneMadeDirectly = ((!std::is_constructible_v<T> && !std::is_default_constructible_v<T>) && ...);

static_assert(noneMadeDirectly<EventDispatcher, DisplayObject, InteractiveObject, DisplayObjectContainer, Sprite,
                               MovieClip, Shape, Bitmap, SimpleButton, TextField, Sound, Preloader>);
static_assert(!std::is_constructible_v<Stage, int, int>);
static_assert(!std::is_constructible_v<Timer, double, int>);
static_assert(!std::is_constructible_v<PreloaderDisplay, const StagePtr&>);
static_assert(!std::is_constructible_v<Bitmap, BitmapDataPtr, const char*, bool>);

}  // namespace

TEST(SharedOnly, CreateGivesTheKindAskedForOwnedByOneSharedPointer) {
    auto clip = MovieClip::create();
    EXPECT_EQ(clip.use_count(), 1);
    EXPECT_EQ(clip->kind(), DisplayKind::MovieClip);
    EXPECT_EQ(clip->self(), clip);
    auto bitmap = Bitmap::create(nullptr, "never", true);
    EXPECT_EQ(bitmap->pixelSnapping(), PixelSnapping::Never);
    EXPECT_TRUE(bitmap->smoothing());
    auto timer = Timer::create(5, 2);
    EXPECT_EQ(timer->repeatCount(), 2);
    EXPECT_NO_THROW(timer->start());
    timer->stop();
}
