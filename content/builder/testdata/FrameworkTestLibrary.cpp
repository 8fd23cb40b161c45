// The library and manifest that the framework's own tests read (testdata/): a small set of
// symbols and assets covering what the library format can express.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

#include "Builder.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/display/BitmapData.h"
#include "library/LibraryWriter.h"
#include "testdata/TestSounds.h"

namespace content {

namespace {

// The font the tests draw text with; the game's own font comes from the same package.
const char* const systemFont = "/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf";
const char* const fontName = "BIZ UDMincho";

// A picture with a recognisable pattern: a diagonal gradient with a dark border, so that
// tests can check size, corners and decoding.
uint32_t patternPixel(int x, int y, int w, int h) {
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return 0xFF202040;
    uint32_t r = static_cast<uint32_t>(255 * x / (w - 1));
    uint32_t g = static_cast<uint32_t>(255 * y / (h - 1));
    return 0xFF000000u | (r << 16) | (g << 8) | 0x80u;
}

std::vector<uint8_t> patternPNG(int w, int h) {
    fw::BitmapData bitmap(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.setPixel32(x, y, patternPixel(x, y, w, h));
    return bitmap.encodePNG();
}

std::vector<uint8_t> patternJPEG(int w, int h) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = patternPixel(x, y, w, h);
            uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            o[0] = (p >> 16) & 0xFF, o[1] = (p >> 8) & 0xFF, o[2] = p & 0xFF;
        }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

void writeManifest(const Output& out) {
    LibraryWriter manifest("default");
    out.write("testdata/assets/txt/hello.txt", std::string("こんにちは、世界\n二行目\n"));
    manifest.asset("assets/txt/hello.txt", fw::AssetType::Text);
    // Pictures hide their type behind other extensions; the decoder sniffs the bytes.
    out.write("testdata/assets/data/fwtest/pic.prm", patternPNG(32, 20));
    manifest.asset("assets/data/fwtest/pic.prm", fw::AssetType::Image);
    out.write("testdata/assets/data/fwtest/photo.dat", patternJPEG(40, 30));
    manifest.asset("assets/data/fwtest/photo.dat", fw::AssetType::Image);
    out.write("testdata/assets/bin/blob.bin", std::vector<uint8_t>{0, 1, 2, 254, 255});
    manifest.asset("assets/bin/blob.bin", fw::AssetType::Binary);
    out.write("testdata/font/BIZUDMincho-Regular.ttf", fw::readFile(systemFont, fw::limits::kFileBytes));
    manifest.asset("assets/font/test.ttf", fw::AssetType::Font, "font/BIZUDMincho-Regular.ttf", fontName);
    // The sounds are written by writeTestSounds.
    manifest.asset("assets/sound/se/click.ogg", fw::AssetType::Sound, "sound/click.ogg");
    manifest.asset("assets/sound/tune.ogg", fw::AssetType::Music, "sound/tune.ogg");
    manifest.write(out, "testdata/manifest/default.json");
}

void writeLibrary(const Output& out) {
    LibraryWriter lib("fwtest");
    out.write("testdata/assets/data/fwtest/chip.png", patternPNG(24, 16));
    lib.asset("img/chip", fw::AssetType::Image, "assets/data/fwtest/chip.png");

    // A small dot, nested in other symbols.
    auto& dot = lib.clip("Dot");
    int disc = dot.add("disc", Drawing().fill(0xCC3333).circle(0, 0, 5));
    dot.frame().place(disc);

    // Four frames of a turning blade.
    auto& spinner = lib.clip("Spinner");
    int blade = spinner.add("blade", Drawing().fill(0x3366CC).rect(-10, -2, 20, 4));
    for (int k = 0; k < 4; ++k) spinner.frame().place(blade, {.rotation = 45.0 * k});

    // Six frames: labels, a two-frame keyframe, a stop on frame 5, named children that stay,
    // a nested clip that comes and goes, and an unnamed shadow.
    auto& walker = lib.clip("Walker");
    int body = walker.add("body", Drawing().fill(0x884422).line(2, 0x000000).rect(0, 0, 40, 60));
    int hat = walker.add("hat", SymbolRef{"Spinner"});
    int caption = walker.add("caption", TextBox{.width = 80, .height = 20, .text = "歩く", .font = fontName,
                                                .size = 14, .color = 0x000000});
    int shadow = walker.add(Drawing().fill(0x000000, 0.3).ellipse(0, 58, 40, 8));
    walker.frame().label("start").place(shadow).place(body, {.x = 0});
    walker.holdFrame(2).label("walk").place(body, {.x = 10}).place(hat, {.x = 20, .y = -20});
    walker.holdFrame().label("middle").place(body, {.x = 30, .alpha = 0.5});
    walker.holdFrame().label("end").stop().remove(hat).place(body, {.x = 40}).place(caption, {.y = 70});
    walker.holdFrame().place(body, {.x = 50, .visible = false});

    // A clip holding other clips, one of them from a library reference written in full.
    auto& outer = lib.clip("Outer");
    int inner = outer.add("inner", SymbolRef{"Walker"});
    int innerDot = outer.add("dot", SymbolRef{"fwtest:Dot"});
    outer.frame().place(inner, {.x = 100, .y = 50, .scaleX = 2, .scaleY = 2}).place(innerDot, {.x = 5, .y = 5});
    outer.holdFrame();

    // A one-frame container with a drawing, a bitmap and an input text field.
    auto& panel = lib.sprite("Panel");
    panel.add("bg", Drawing()
                        .linearGradient({{0xFFFFFF, 1, 0}, {0x99BBDD, 1, 255}}, {.width = 200, .height = 120, .rotation = 90})
                        .roundRect(0, 0, 200, 120, 16)
                        .endFill());
    panel.add("pic", BitmapRef{"img/chip", true}, {.x = 10, .y = 10});
    panel.add("txt",
              TextBox{.width = 180, .height = 60, .text = "テスト", .font = fontName, .size = 20, .color = 0x336699,
                      .align = "center", .input = true, .multiline = true, .wordWrap = true},
              {.x = 10, .y = 50});

    // A button whose states differ in colour; its hit area is larger than what it shows.
    auto& button = lib.button("OkButton");
    TextBox okText{.width = 100, .height = 40, .text = "OK", .font = fontName, .size = 18, .color = 0xFFFFFF,
                   .align = "center"};
    button.up(Drawing().fill(0x339933).roundRect(0, 0, 100, 40, 10)).up(okText);
    button.over(Drawing().fill(0x44BB44).roundRect(0, 0, 100, 40, 10)).over(okText);
    button.down(Drawing().fill(0x226622).roundRect(0, 0, 100, 40, 10)).down(okText, {.x = 1, .y = 1});
    button.hit(Drawing().fill(0x000000).rect(-5, -5, 110, 50));

    // A clip whose only child is a text field, as the game's dialogs hold them.
    auto& label = lib.clip("Label");
    int txt = label.add("txt", TextBox{.width = 300, .height = 30, .font = fontName, .size = 16, .color = 0x222222});
    label.frame().place(txt);

    // The main timeline: three frames, a named sprite on all of them.
    auto& main = lib.mainTimeline();
    int mainPanel = main.add("panel", SymbolRef{"Panel"});
    main.frame().label("intro").place(mainPanel);
    main.holdFrame().label("loop").place(mainPanel, {.x = 5});
    main.holdFrame().place(mainPanel, {.x = 10});

    lib.write(out, "testdata/lib/fwtest.json");
}

}  // namespace

void writeTestData(const Output& out) {
    writeManifest(out);
    writeLibrary(out);
    writeTestSounds(out);
}

}  // namespace content
