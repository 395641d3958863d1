#pragma once
// The one routine that every scaled screen calls as AutoResize(Swidth, Sheight): it sets the GUI
// matrix so that a screenWidth x screenHeight layout covers the real screen. The scale is
// real width / screenWidth across and real height / screenHeight down, computed in floats, with no
// offset and no rotation: the aspect ratio is not kept (1920 x 1080 stretches 1280 x 800 by 1.5
// and 1.35). It lasts for the rest of the current GUI pass; calling it again changes nothing.
namespace kl {

class Engine;

void AutoResize(Engine& engine, int screenWidth, int screenHeight);

}  // namespace kl
