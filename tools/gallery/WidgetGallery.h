// The widget gallery: a debug scene that shows the drawing and UI toolkit at work.
#pragma once

namespace gallery {

// Registers the scene "Gallery": world sprites behind, Chinese text with colour tags and inline pictures,
// buttons (one disabled), a modal window over a blocking backdrop, a slider, an input field limited to
// 8 characters, a filled bar, a tiled strip and a list of 1,000 rows with a scroll bar.
void RegisterGalleryScene();

}  // namespace gallery
