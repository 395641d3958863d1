#pragma once
// A camera through Video4Linux2: YUYV pictures in memory-mapped buffers, read without blocking.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/system/CameraDevice.hpp"
#include "platform/system/CameraStream.hpp"

namespace kl {

class V4l2Camera : public CameraStream {
 public:
  // The capture devices among /dev/video0 .. /dev/video63, in number order.
  static std::vector<CameraDevice> list();
  // Opens `path` and starts capturing near the asked size and rate. Cameras that offer no YUYV
  // picture are refused.
  static Result<std::unique_ptr<CameraStream>> open(const std::string& path, int width, int height, int fps);
  ~V4l2Camera() override;

  bool read_frame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  std::string fault() const override { return fault_; }

 private:
  V4l2Camera() = default;
  struct Mapped {
    void* start = nullptr;
    std::size_t length = 0;
  };
  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  bool streaming_ = false;
  std::vector<Mapped> buffers_;
  std::string path_;
  std::string fault_;
};

}  // namespace kl
