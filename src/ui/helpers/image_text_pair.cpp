/*
 * Updates an icon and its label through one call. Set only adds the demand that both exist and
 * then hands over to TrySet, which guards each part by itself.
 */
#include "ui/helpers/image_text_pair.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Utils {

void ImageTextPair::Set(const Engine::Sprite* sprite, std::string text) {
    // Checked before anything is written, so a throw leaves both parts as they were.
    if (Image == nullptr || Text == nullptr) {
        throw std::logic_error(Image == nullptr ? "ImageTextPair::Set: no image"
                                                : "ImageTextPair::Set: no label");
    }
    TrySet(sprite, std::move(text));
}

void ImageTextPair::TrySet(const Engine::Sprite* sprite, std::string text) {
    if (Image != nullptr && Image->GetSprite() != sprite) {
        Image->SetSprite(sprite);
    }
    if (Text != nullptr) {
        Text->SetText(std::move(text));
    }
}

void ImageTextPair::SetActive(bool value) {
    if (Image != nullptr) {
        Image->GetGameObject()->SetActive(value);
    }
    if (Text != nullptr) {
        Text->GetGameObject()->SetActive(value);
    }
}

}  // namespace Utils
