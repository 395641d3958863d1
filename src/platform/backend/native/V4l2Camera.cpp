/*
 * Finds cameras and reads their pictures through a ring of driver buffers mapped into memory.
 * open() agrees on a format, maps the buffers, queues them with the driver and only then starts
 * the stream; read_frame() takes filled buffers out, converts the newest and hands them back.
 * Buffers have to return to the driver, or it runs out of room to capture. A read error is kept in
 * fault_, after which read_frame() gives no more pictures.
 */
#include "platform/backend/native/V4l2Camera.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend/native/YuyvPicture.hpp"

namespace kl {

namespace {

constexpr int kMaxDevices = 64;
constexpr unsigned kBufferCount = 4;

int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = ioctl(fd, request, arg);
  } while (r < 0 && errno == EINTR);
  return r;
}

std::string errno_text() { return std::strerror(errno); }

// A capture device that can stream; its name, or "" if the file is something else.
std::string capture_name(int fd) {
  v4l2_capability cap{};
  if (xioctl(fd, VIDIOC_QUERYCAP, &cap) < 0) return {};
  // capabilities speaks for the whole device, device_caps for this one node. A webcam often has a
  // second node for metadata, which must not be listed as a camera.
  std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return {};
  std::string name(reinterpret_cast<const char*>(cap.card), strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
  // An empty name means "no camera" to the callers, so a nameless one gets a general name.
  return name.empty() ? std::string("camera") : name;
}

}  // namespace

std::vector<CameraDevice> V4l2Camera::list() {
  std::vector<CameraDevice> out;
  for (int i = 0; i < kMaxDevices; ++i) {
    std::string path = "/dev/video" + std::to_string(i);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    std::string name = capture_name(fd);
    ::close(fd);
    if (!name.empty()) out.push_back(CameraDevice{name, path});
  }
  return out;
}

Result<std::unique_ptr<CameraStream>> V4l2Camera::open(const std::string& path, int width, int height, int fps) {
  // Owned from the start: on each early return below, the destructor unmaps and closes whatever
  // has been set up so far.
  std::unique_ptr<V4l2Camera> cam(new V4l2Camera());
  cam->path_ = path;
  cam->fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (cam->fd_ < 0) return Error{path + ": " + errno_text()};
  if (capture_name(cam->fd_).empty()) return Error{path + ": not a camera that can stream"};

  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<std::uint32_t>(width);
  fmt.fmt.pix.height = static_cast<std::uint32_t>(height);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  if (xioctl(cam->fd_, VIDIOC_S_FMT, &fmt) < 0) return Error{path + ": setting the picture format: " + errno_text()};
  // The call can succeed with another format or size put into fmt by the driver, so what came back
  // is checked and used, not what was asked.
  if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) return Error{path + ": the camera offers no YUYV picture"};
  cam->width_ = static_cast<int>(fmt.fmt.pix.width);
  cam->height_ = static_cast<int>(fmt.fmt.pix.height);
  // Rows may be padded. If the driver gives no row length, two bytes a pixel are assumed: 1280 for
  // a width of 640.
  cam->stride_ = fmt.fmt.pix.bytesperline ? fmt.fmt.pix.bytesperline : fmt.fmt.pix.width * 2;
  if (cam->width_ <= 0 || cam->height_ <= 0) return Error{path + ": the camera gave a picture of no size"};

  // The rate is a wish: cameras that cannot set it keep their own.
  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe.numerator = 1;
  parm.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(fps > 0 ? fps : 30);
  xioctl(cam->fd_, VIDIOC_S_PARM, &parm);

  v4l2_requestbuffers req{};
  req.count = kBufferCount;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (xioctl(cam->fd_, VIDIOC_REQBUFS, &req) < 0 || req.count < 1)
    return Error{path + ": no capture buffers: " + errno_text()};
  // The driver may grant another number of buffers than asked, so req.count rules here.
  for (std::uint32_t i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (xioctl(cam->fd_, VIDIOC_QUERYBUF, &buf) < 0) return Error{path + ": querying a buffer: " + errno_text()};
    void* start = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, cam->fd_, buf.m.offset);
    if (start == MAP_FAILED) return Error{path + ": mapping a buffer: " + errno_text()};
    cam->buffers_.push_back(Mapped{start, buf.length});
    if (xioctl(cam->fd_, VIDIOC_QBUF, &buf) < 0) return Error{path + ": queueing a buffer: " + errno_text()};
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (xioctl(cam->fd_, VIDIOC_STREAMON, &type) < 0) return Error{path + ": starting the stream: " + errno_text()};
  cam->streaming_ = true;
  return std::unique_ptr<CameraStream>(std::move(cam));
}

// Stops the stream before its buffers are unmapped; the descriptor goes last, as stopping needs
// it.
V4l2Camera::~V4l2Camera() {
  if (streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(fd_, VIDIOC_STREAMOFF, &type);
  }
  for (Mapped& m : buffers_) munmap(m.start, m.length);
  if (fd_ >= 0) ::close(fd_);
}

bool V4l2Camera::read_frame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!fault_.empty()) return false;
  // Drain the queue and keep only the newest picture: the game reads at its own pace.
  int newest = -1;
  std::uint32_t newest_used = 0;
  for (;;) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd_, VIDIOC_DQBUF, &buf) < 0) {
      // EAGAIN only means that the queue is empty, as the descriptor is non-blocking. Anything
      // else, such as a camera pulled out, ends reading for good.
      if (errno != EAGAIN) fault_ = path_ + ": reading a picture: " + errno_text();
      break;
    }
    // With three pictures waiting, the first two go back unread and the third is converted.
    if (newest >= 0) {
      v4l2_buffer back{};
      back.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      back.memory = V4L2_MEMORY_MMAP;
      back.index = static_cast<std::uint32_t>(newest);
      xioctl(fd_, VIDIOC_QBUF, &back);
    }
    newest = static_cast<int>(buf.index);
    newest_used = buf.bytesused;
  }
  if (newest < 0) return false;
  const Mapped& m = buffers_[static_cast<std::size_t>(newest)];
  // A cut-off picture is dropped: at 640 × 480 with a stride of 1280, a whole one has 614400
  // bytes.
  bool whole = newest_used >= stride_ * static_cast<std::size_t>(height_) && m.length >= stride_ * static_cast<std::size_t>(height_);
  if (whole) {
    YuyvPicture::to_rgba(static_cast<const std::uint8_t*>(m.start), width_, height_, stride_, rgba);
    width = width_;
    height = height_;
  }
  // Returned only after the conversion, since the driver may then write into it again. If this
  // fails, the picture just converted is still delivered and later calls return false.
  v4l2_buffer back{};
  back.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  back.memory = V4L2_MEMORY_MMAP;
  back.index = static_cast<std::uint32_t>(newest);
  if (xioctl(fd_, VIDIOC_QBUF, &back) < 0 && fault_.empty()) fault_ = path_ + ": returning a buffer: " + errno_text();
  return whole;
}

}  // namespace kl
