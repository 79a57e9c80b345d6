#pragma once

namespace platform {

// Keeps the megabyte pixel buffers of rasters, canvases and textures in the allocator's heap once
// freed, instead of handing them back to the system and faulting fresh zeroed pages in for the
// next one: a state's load makes and frees dozens of them, and each fault costs microseconds on
// the thread that touches the page. Process-wide; the first runtime sets it, later calls change
// nothing.
void keepPixelBuffersInTheHeap();

}  // namespace platform
