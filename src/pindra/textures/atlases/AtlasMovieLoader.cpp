/*
 * Turns a list of movie paths into the members of an atlas and leaves loading and drawing to the
 * base class.
 */
#include "pindra/textures/atlases/AtlasMovieLoader.hpp"

#include "pindra/textures/loaders/MovieLoader.hpp"

namespace pindra {

namespace {
std::vector<TextureLoaderPtr> movieMembers(const std::vector<std::string>& paths, bool autoScale) {
    std::vector<TextureLoaderPtr> members;
    for (const std::string& path : paths)
        members.push_back(std::make_shared<MovieLoader>(AtlasMovieLoader::regionNameOf(path), path, autoScale));
    return members;
}
}  // namespace

std::string AtlasMovieLoader::regionNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is looked for in the file name alone, so one in a directory cannot cut the name.
    // Without a dot `find` gives npos and the whole name stays.
    return fileName.substr(0, fileName.find('.'));
}

AtlasMovieLoader::AtlasMovieLoader(TextureKey id, const std::vector<std::string>& paths, std::string xmlPath,
                                   bool autoScale)
    : AtlasLoader(std::move(id), movieMembers(paths, autoScale), std::move(xmlPath), autoScale) {}

}  // namespace pindra
