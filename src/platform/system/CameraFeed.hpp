#pragma once
// A device-camera picture as a texture that a material can show. A live feed replaces the
// texture's pixels whenever the camera delivers a new picture (checked once a frame); a feed
// without a camera shows a still test card at the asked size. Dropping the feed closes the camera.
#include <memory>
#include <string>

#include "platform/core/Asset.hpp"
#include "platform/render/Texture.hpp"
#include "platform/system/CameraStream.hpp"

namespace kl {

class CameraFeed {
 public:
  // `stream` null: the test card.
  CameraFeed(std::string device_name, int width, int height, int fps, std::unique_ptr<CameraStream> stream);

  // The camera's name ("" for the test card).
  const std::string& device_name() const { return device_name_; }
  // The picture; the same texture for the feed's whole life.
  AssetRef<Texture> texture() const { return texture_; }
  // Pictures still come from a camera.
  bool is_live() const { return stream_ != nullptr; }
  int requested_width() const { return width_; }
  int requested_height() const { return height_; }
  int requested_fps() const { return fps_; }
  // Closes the camera; the texture keeps the last picture.
  void stop() { stream_.reset(); }

  // Takes the newest picture. Returns the stream's fault when it failed just now (the feed then
  // shows the test card and is no longer live); empty otherwise.
  std::string update();

 private:
  std::string device_name_;
  int width_;
  int height_;
  int fps_;
  std::unique_ptr<CameraStream> stream_;
  std::shared_ptr<Texture> texture_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace kl
