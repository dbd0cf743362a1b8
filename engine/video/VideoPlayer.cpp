/*
 * Plays a video clip into a render texture, following a clock that LateUpdate advances. With a
 * graphics device, a VideoDecoder supplies the frame due at that clock and Upload copies it to the
 * target; without one, only the frame number is computed. Pause keeps the clock and decoder for
 * Play to resume, while Stop discards both. A failed start blocks Play until SetClip brings a
 * different clip.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <filesystem>


#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

PELLAR_COMPONENT(VideoPlayer) {
    t.Field("clip", &VideoPlayer::clip);
    t.Field("targetTexture", &VideoPlayer::targetTexture);
    t.Field("isLooping", &VideoPlayer::isLooping);
    t.Field("playbackSpeed", &VideoPlayer::playbackSpeed, VideoPlayer::PLAYBACK_SPEED);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Operation("Play", &VideoPlayer::Play);
    t.Operation("Pause", &VideoPlayer::Pause);
    t.Operation("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() = default;

// Copies the settings only: the decoder and its worker thread stay with the original. The target
// is shared, so both players would draw into the same texture.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), clip(other.clip), targetTexture(other.targetTexture), isLooping(other.isLooping),
      playbackSpeed(other.playbackSpeed), playOnAwake(other.playOnAwake) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
    failed = false;
    failureLogged = false;
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }

void VideoPlayer::SetLooping(bool value) {
    isLooping = value;
    if (decoder) decoder->SetLoop(value);
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Warning("VideoPlayer - nothing to play: no clip", GetSceneObject());
        return;
    }
    if (failed) return;
    if (playing) return;
    playing = true;
    // Resuming leaves time, shownFrame and the decoder as they were. A clip that ran to its end is
    // not paused, so it falls through and restarts from zero.
    if (paused) {
        paused = false;
        return;
    }
    time = 0;
    shownFrame = -1;
    if (!targetTexture) targetTexture = std::make_shared<RenderTexture>(clip->Width(), clip->Height(), 0);
    // Without a device no decoder opens the file, so a missing one has to be detected here.
    if (GraphicsDevice::Current()) {
        StartDecoding();
    } else if (!std::filesystem::exists(clip->FilePath())) {
        Log::Error("VideoPlayer - cannot play " + clip->FilePath() + ": no such file", GetSceneObject());
        failed = true;
        playing = false;
    }
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::Stop() {
    playing = false;
    paused = false;
    time = 0;
    shownFrame = -1;
    decoder.reset();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip && !playing) Play();
}

// A full stop, not a pause: enabling again with playOnAwake starts the clip from the beginning.
void VideoPlayer::OnDisable() { Stop(); }

bool VideoPlayer::StartDecoding() {
    if (!decoder) decoder = std::make_unique<VideoDecoder>();
    std::string error;
    // Start ends any earlier worker and decodes from the first frame again; FrameAt then drops
    // frames until it reaches the current clock.
    if (decoder->Start(clip->FilePath(), targetTexture->Width(), targetTexture->Height(), isLooping, error)) {
        decodedWidth = targetTexture->Width();
        decodedHeight = targetTexture->Height();
        return true;
    }
    Log::Error("VideoPlayer - cannot play " + error, GetSceneObject());
    decoder.reset();
    failed = true;
    playing = false;
    return false;
}

void VideoPlayer::LateUpdate() {
    if (!playing) return;
    time += static_cast<double>(Time::DeltaTime() * playbackSpeed);
    bool device = GraphicsDevice::Current() != nullptr;
    // A device that came up after Play (a run that starts rendering later), or a target of another
    // size than the one decoding: decode (again) into the target as it is now.
    if (device && (!decoder || targetTexture->Width() != decodedWidth || targetTexture->Height() != decodedHeight)) {
        if (!StartDecoding()) return;
    }
    if (decoder) {
        const VideoDecoder::Frame* frame = decoder->FrameAt(time);
        // Uploads only when the frame changes: a 30 fps clip updated at 60 Hz uploads about every
        // second update. The index keeps counting across loops, so the first frame of a new loop
        // counts as new.
        if (frame && frame->index != shownFrame) {
            Upload(frame->pixels.data());
            shownFrame = frame->index;
        }
        // Finished is also true after a decoding fault. The flag is set even when there is no
        // failure text, so this is looked up once per clip.
        if (decoder->Finished() && !failureLogged) {
            std::string failure = decoder->Failure();
            if (!failure.empty()) Log::Warning("VideoPlayer - " + failure, GetSceneObject());
            failureLogged = true;
        }
    } else {
        long frames = clip->FrameCount();
        // For 90 frames over 3 s this gives 30 fps, so a clock of 1.05 s is frame 31. At 4 s a
        // looping clip reports 120, counting on across loops as the decoder does, and any other
        // stays at 89.
        double fps = clip->Length() > 0 ? static_cast<double>(frames) / clip->Length() : 30.0;
        long at = static_cast<long>(Mathf::SaturatingInt64(std::floor(time * fps)));
        shownFrame = isLooping || at < frames ? at : frames - 1;
    }
    // Checked after the upload, so the frame due at the end still reaches the target, which keeps
    // that picture once the decoder is gone.
    if (!isLooping && time >= clip->Length()) {
        playing = false;
        decoder.reset();
    }
}

void VideoPlayer::Upload(const void* pixels) {
    unsigned int texture = targetTexture->PrepareForSampling();  // made on first use
    if (!texture) return;
    GraphicsDevice::CurrentBackend()->UpdateTexture(texture, targetTexture->Width(), targetTexture->Height(), pixels);
}

}  // namespace engine
