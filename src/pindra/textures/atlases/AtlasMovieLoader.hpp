#pragma once

#include "pindra/textures/atlases/AtlasLoader.hpp"

#include <string>
#include <vector>

namespace pindra {

// An atlas of movies: one `MovieLoader` per path, each drawing one picture of itself at the
// region named by the path's file name without directories and extension.
class AtlasMovieLoader : public AtlasLoader {
public:
    AtlasMovieLoader(TextureKey id, const std::vector<std::string>& paths, std::string xmlPath, bool autoScale = true);

    // "movies/walk.v2.xml" → "walk": the text after the last "/" up to the first ".".
    static std::string regionNameOf(const std::string& path);
};

}  // namespace pindra
