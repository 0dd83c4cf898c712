#pragma once

#include <string>

#include "platform/engine/object/Scene.h"
#include "platform/sdl/WindowBackend.h"

// The game in a browser page (the web build's stand-in for WindowBackend's window): the
// canvas fills the page at the device's pixel ratio and follows rotation and resizing; the
// frame loop is the browser's animation-frame tick; a touch (the first finger; others are
// ignored until it lifts) or the mouse is the pointer; sound starts with the first touch, as
// browsers allow. A hidden page runs no frames; when it shows again the game's clock credits
// the time away, as on a phone after a pause. The save folder is mirrored into the browser's
// IndexedDB by the page (velmora_page.js) within a second of every change and when the
// page is hidden.
//
// Run never returns to its caller in the browser: the page's loop takes over and the game's
// objects live for as long as the page. For the browser tests it exports velmora_dump_ui (the
// UI dump of play scripts), velmora_audio_samples (sound samples mixed so far that were not
// silence), velmora_frames (frames run), velmora_frame_work_ms (the time spent in them) and
// velmora_first_frame_ms (when the first was drawn, from the page's navigation).
class WebBackend {
public:
    static int Run(std::string sceneName, Scene::Builder builder, const BackendOptions& options);
};
