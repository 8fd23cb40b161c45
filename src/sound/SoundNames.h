#pragma once

// The names the players share with their content: the files of the music and the effects.
// Constants only: the content builder includes this header too.
namespace names::sound {

// Sounds live below this folder; effects in its "se/".
inline constexpr const char* kFolder = "assets/sound/";
inline constexpr const char* kEffectFolder = "se/";

// The music by track index (the track ids are the player's own).
inline constexpr const char* kMusicFiles[] = {"title.ogg",      "main.ogg",        "03_kantyou.ogg", "e_brisol.ogg",
                                              "c_kuroki.ogg",   "01_kanassyu.ogg", "01_same.ogg"};
// The effects by index: a button's click and a scene's click.
inline constexpr const char* kEffectFiles[] = {"event.ogg", "pazzle.ogg"};

}  // namespace names::sound
