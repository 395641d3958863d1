#pragma once
// The animation service: glTF models in the scene, legacy clip playback and animation state machines.
//
// Models (component SkinnedModel, asset kind "model", .glb files)
//   - Loading makes every node of the file a child scene object, named as in the file, joints included,
//     before any other field of the scene is read: fields can point at "Fighter/Model/Hips/.../R_Hand".
//   - Children declared under the model's object in the scene file name the joints they become; they
//     keep their tag, layer, components and children (colliders, strike tags, props on a hand).
//   - Each mesh primitive gets a MeshRenderer on its node's object (mesh, texture, colour, bones,
//     inverse_bind); compute_skin_matrices gives the joint matrices that pose it.
//   - glTF's right-handed axes are mirrored in x on import: a model made facing +z faces +z here and
//     a character's left hand ends at -x. Formats and scene examples: docs/anim/models.md.
//
// Legacy clips (component LegacyAnimation): play, cross_fade (0.3 s by default), clip_length,
//   is_playing, wrap modes; the latest call wins; a clip the model lacks logs one warning, changes nothing.
//
// State machines (component Animator, asset kind "anim_controller", assets/anim/*.json, format in
//   docs/anim/controllers.md): int, bool and float parameters; the current state of a layer with
//   full-name and tag tests; layer weights; playback speed; root motion.
//   - The current state during a transition is the state it leaves, until the fade completes.
//   - A parameter written in a frame step is read by that frame's animation step (after on_update and
//     routines, before on_late_update); a fade of at most one frame shows its target from the next frame.
//
// Every Animator and LegacyAnimation runs in scene order each frame, in scaled time.

#include "platform/anim/AnimationClip.hpp"        // a clip: joint tracks, float curves, loop and hit time
#include "platform/anim/Animator.hpp"             // state machine player: parameters, states, layers, root motion
#include "platform/anim/AnimatorController.hpp"   // a state machine file: parameters, layers, states, transitions
#include "platform/anim/LayerState.hpp"    // a layer's state: is_name, is_tag, normalized time
#include "platform/anim/LegacyAnimation.hpp"      // named clips: play, cross_fade, clip_length, is_playing
#include "platform/anim/ModelAsset.hpp"           // a converted .glb: nodes, meshes, skins, materials, clips
#include "platform/anim/RootMotionReceiver.hpp"   // a component that moves its object itself after animation
#include "platform/anim/SkinMatrices.hpp"         // joint matrices of a skinned MeshRenderer
#include "platform/anim/SkinnedModel.hpp"         // a model placed in the scene, its joints as objects
#include "platform/anim/WrapMode.hpp"             // once, loop, ping_pong, clamp_forever
