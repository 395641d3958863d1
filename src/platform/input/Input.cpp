/*
 * Turns queued raw events into one frame's keys, mouse and touches. begin_frame clears the
 * one-frame flags, then passes events in order to apply, which changes the state or returns false
 * when an event has to wait. The first refusal stops the frame: that event and those behind it go
 * back into the queue. Held flags, the mouse position and unlifted touches carry over from frame
 * to frame.
 */
#include "platform/input/Input.hpp"

#include <algorithm>

namespace kl {

// Queues ordinary releases instead of clearing the flags, so they go through apply and can set up_
// and mouse_up_ like real ones.
void Input::release_all() {
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (held_[i]) {
      InputEvent e;
      e.kind = InputEvent::Kind::key_up;
      e.key = static_cast<Key>(i);
      queued_.push_back(e);
    }
  for (int b = 0; b < 3; ++b)
    if (mouse_held_[static_cast<std::size_t>(b)]) {
      InputEvent e;
      e.kind = InputEvent::Kind::mouse_up;
      e.button = b;
      e.position = mouse_position_;
      queued_.push_back(e);
    }
}

bool Input::apply(const InputEvent& e, std::vector<InputEvent>& later) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::key_down:
      if (up_[index(e.key)]) return false;  // released this frame already: press again next frame
      // A repeated key_down for a held key sets neither down_ nor any_down_.
      if (!held_[index(e.key)]) {
        down_[index(e.key)] = true;
        any_down_ = true;
      }
      held_[index(e.key)] = true;
      return true;
    case K::key_up:
      if (down_[index(e.key)]) return false;  // pressed this frame: release next frame
      if (held_[index(e.key)]) up_[index(e.key)] = true;
      held_[index(e.key)] = false;
      return true;
    case K::mouse_down: {
      // Buttons outside 0 to 2 count as the nearest one, so 5 acts as 2 and the array index stays
      // in range.
      auto b = static_cast<std::size_t>(std::clamp(e.button, 0, 2));
      if (mouse_up_[b]) return false;
      mouse_position_ = e.position;
      if (!mouse_held_[b]) {
        mouse_down_[b] = true;
        any_down_ = true;
      }
      mouse_held_[b] = true;
      return true;
    }
    case K::mouse_up: {
      auto b = static_cast<std::size_t>(std::clamp(e.button, 0, 2));
      if (mouse_down_[b]) return false;
      mouse_position_ = e.position;
      if (mouse_held_[b]) mouse_up_[b] = true;
      mouse_held_[b] = false;
      return true;
    }
    case K::mouse_move: mouse_position_ = e.position; return true;
    case K::scroll: scroll_ += e.scroll; return true;
    case K::touch_began: {
      Touch* it = find_touch(e.touch_id);
      if (it) {
        if (it->phase == TouchPhase::ended || it->phase == TouchPhase::cancelled) return false;
        return true;  // already down
      }
      touch_slots_[e.touch_id] = touches_.size();
      touches_.push_back(Touch{e.touch_id, TouchPhase::began, e.position, Vec2(0.0f), 0.0f});
      any_down_ = true;
      return true;
    }
    case K::touch_moved: {
      Touch* it = find_touch(e.touch_id);
      if (!it) return true;  // a finger we never saw land
      if (it->phase == TouchPhase::ended || it->phase == TouchPhase::cancelled) return false;
      it->delta_position += e.position - it->position;
      it->position = e.position;
      // A finger that landed this frame keeps its began phase even if it moves, or the landing
      // would go unseen.
      if (it->phase != TouchPhase::began) it->phase = TouchPhase::moved;
      return true;
    }
    case K::touch_ended:
    case K::touch_cancelled: {
      Touch* it = find_touch(e.touch_id);
      if (!it) return true;
      if (it->phase == TouchPhase::began) return false;  // landed this frame: lift next frame
      it->delta_position += e.position - it->position;
      it->position = e.position;
      it->phase = e.kind == K::touch_ended ? TouchPhase::ended : TouchPhase::cancelled;
      return true;
    }
    case K::tap: {
      std::optional<Vec2> at = tap_resolver_ ? tap_resolver_(e.target) : std::nullopt;
      // A tap that finds no button is consumed; returning false would hold up the queue and retry
      // it each frame.
      if (!at) {
        if (error_sink_) error_sink_("tap " + e.target + ": no active button of that name");
        return true;
      }
      InputEvent began;
      began.kind = K::touch_began;
      began.touch_id = next_tap_id_++;
      began.position = *at;
      apply(began, later);
      InputEvent ended;
      ended.kind = K::touch_ended;
      ended.touch_id = began.touch_id;
      ended.position = *at;
      // Goes straight into later, since apply would refuse a lift in the frame of the landing.
      later.push_back(ended);
      return true;
    }
  }
  return true;
}

// The pointer goes into touches_, so it is good only until that vector grows or shrinks.
Touch* Input::find_touch(int id) {
  auto slot = touch_slots_.find(id);
  return slot == touch_slots_.end() ? nullptr : &touches_[slot->second];
}

void Input::begin_frame(float unscaled_dt) {
  down_.fill(false);
  up_.fill(false);
  mouse_down_.fill(false);
  mouse_up_.fill(false);
  any_down_ = false;
  scroll_ = Vec2(0.0f);
  // Fingers lifted last frame are gone; the rest are stationary until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
                                }),
                 touches_.end());
  // Erasing shifts the touches behind, so the slots are rebuilt before any event looks up a
  // finger.
  touch_slots_.clear();
  for (std::size_t i = 0; i < touches_.size(); ++i) touch_slots_[touches_[i].id] = i;
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.delta_position = Vec2(0.0f);
    t.delta_time = unscaled_dt;
  }
  std::vector<InputEvent> events = std::move(queued_);
  queued_.clear();
  std::vector<InputEvent> later;
  // With A down, A up, B down queued, this frame applies A down; A up is refused, so B down waits
  // with it although nothing blocks B.
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!apply(events[i], later)) {
      // This one and everything after it wait for the next frame, in order.
      later.insert(later.end(), events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
  }
  queued_ = std::move(later);
  for (Touch& t : touches_)
    if (t.phase == TouchPhase::stationary && (t.delta_position.x != 0.0f || t.delta_position.y != 0.0f))
      t.phase = TouchPhase::moved;
  // Measured after the events, so several moves in one frame add up to one delta.
  mouse_delta_ = mouse_position_ - last_mouse_position_;
  last_mouse_position_ = mouse_position_;
}

}  // namespace kl
