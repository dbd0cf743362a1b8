#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/FieldLimit.h"

namespace engine {

class RenderTexture;
class VideoClip;
class VideoDecoder;

// Plays a VideoClip into a render texture, which a RawImage or a material shows. The clip decodes
// on a worker thread a few frames ahead; after every Update the frame due at the player's time
// (engine time since Play, times playbackSpeed) is uploaded on the main thread, once per new frame.
// Without a target texture the player makes one of the clip's size at Play. With no graphics device
// nothing decodes and only the clock runs (a run that does not render), until a device appears.
// A clip that is missing or does not decode is logged with its path, and nothing shows.
class VideoPlayer : public Behaviour {
public:
    // Faster than a hundred times leaves out nearly every frame; the clock's step times it must stay a
    // number of frames.
    static constexpr FieldLimit PLAYBACK_SPEED{0, 100, "times the clip's speed"};

    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::shared_ptr<const VideoClip>& Clip() const { return clip; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const VideoClip> value);
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value);
    bool IsLooping() const { return isLooping; }
    void SetLooping(bool value);
    float PlaybackSpeed() const { return playbackSpeed; }
    void SetPlaybackSpeed(float value) {
        playbackSpeed = !(value >= 0) ? 0 : value > PLAYBACK_SPEED.max ? static_cast<float>(PLAYBACK_SPEED.max) : value;
    }
    bool PlayOnAwake() const { return playOnAwake; }

    // From the start after Stop or at the end; goes on from where it is after Pause.
    void Play();
    void Pause();
    // Stops and forgets the position; the texture keeps its last frame until it is released.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    // Seconds into the clip (grows across loops), and the index of the frame last shown (-1: none).
    double Time() const { return time; }
    long Frame() const { return shownFrame; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    PELLAR_FIELDS_FRIEND(VideoPlayer);

    bool StartDecoding();
    void Upload(const void* pixels);

    std::shared_ptr<const VideoClip> clip;
    std::shared_ptr<RenderTexture> targetTexture;
    bool isLooping = false;
    float playbackSpeed = 1;
    bool playOnAwake = true;

    std::unique_ptr<VideoDecoder> decoder;
    bool playing = false;
    bool paused = false;
    bool failed = false;      // this clip could not be played; logged once
    bool failureLogged = false;
    double time = 0;
    long shownFrame = -1;
    int decodedWidth = 0;  // the picture size the decoder writes
    int decodedHeight = 0;
};

}  // namespace engine
