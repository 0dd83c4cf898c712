/*
 * Holds a build function and its name as one shared, immutable recipe; a null function leaves the
 * template empty.
 */
#include "platform/engine/object/Template.h"

Template::Template(std::string name, Build build) {
    if (build) {
        recipe_ = std::make_shared<const TemplateRecipe>(
            TemplateRecipe{std::move(name), std::move(build)});
    }
}

const std::string& Template::name() const {
    static const std::string none;
    return recipe_ ? recipe_->name : none;
}
