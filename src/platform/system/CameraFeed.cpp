/*
 * Keeps one texture object for the feed's whole life and swaps only its pixels, so materials
 * holding it follow the camera, or the test card once the stream has failed.
 */
#include "platform/system/CameraFeed.hpp"

#include <algorithm>

#include "platform/system/TestCard.hpp"

namespace kl {

CameraFeed::CameraFeed(std::string device_name, int width, int height, int fps, std::unique_ptr<CameraStream> stream)
    : device_name_(std::move(device_name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      fps_(std::max(fps, 1)),
      stream_(std::move(stream)) {
  if (stream_) {
    // Dark until the first picture arrives.
    std::vector<std::uint8_t> dark(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    // Every fourth byte is alpha: a 2x1 picture sets bytes 3 and 7, giving opaque black rather
    // than transparent.
    for (std::size_t i = 3; i < dark.size(); i += 4) dark[i] = 255;
    texture_ = Texture::from_pixels(width_, height_, std::move(dark));
    texture_->set_path("camera:" + device_name_);
  } else {
    texture_ = Texture::from_pixels(width_, height_, TestCard::make(width_, height_));
    texture_->set_path("camera:test-card");
  }
}

std::string CameraFeed::update() {
  if (!stream_) return {};
  int w = 0, h = 0;
  if (stream_->read_frame(scratch_, w, h) && w > 0 && h > 0) {
    // Passes a copy, so scratch_ keeps its storage for the next frame.
    texture_->replace_pixels(w, h, scratch_);
  }
  std::string fault = stream_->fault();
  // Checked after the read, so the test card replaces even a picture taken in this same call.
  if (!fault.empty()) {
    stream_.reset();
    texture_->replace_pixels(width_, height_, TestCard::make(width_, height_));
  }
  return fault;
}

}  // namespace kl
