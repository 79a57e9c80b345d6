/*
 * Frees each kind of SDL object with its own destroy call, chosen by overload, so one deleter type
 * serves all the owning pointers.
 */
#include "platform/render/SdlHandles.hpp"

#include <SDL.h>

namespace platform {

void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

}  // namespace platform
