/*
 * Forwards video calls to a decoder that the first OpenSource creates from a separately loaded
 * module. CloseSource closes the video but keeps the decoder for the next open. Until a decoder
 * exists, Rewind and ReadFrame return false.
 */
#include "backends/desktop/FfmpegVideoPlayer.h"

#include "backends/ffmpeg/VideoDecoder.h"

namespace busker {

FfmpegVideoPlayer::FfmpegVideoPlayer(std::string modulePath)
    : module_(modulePath.empty() ? PluginLibrary::BesideProgram(kModuleFile) : std::move(modulePath)) {}

FfmpegVideoPlayer::~FfmpegVideoPlayer() { CloseSource(); }

void FfmpegVideoPlayer::CloseSource() {
  if (decoder_) decoder_->Close();
}

bool FfmpegVideoPlayer::OpenSource(const std::string& path, StreamInfo& info, std::string& error) {
  if (!decoder_) {
    auto make = module_.FindFunction<decltype(busker_new_video_decoder)>("busker_new_video_decoder");
    if (make) decoder_.reset(make());
    // Reached when the function was not found or returned null; decoder_ stays null, so a later
    // OpenSource tries again.
    if (!decoder_) {
      error = "cannot play " + path + ": video decoding is unavailable (" +
              (module_.error().empty() ? "the decoder could not be made" : module_.error()) + ")";
      return false;
    }
  }
  VideoDecoder::Info got;
  // On failure info is left untouched and error is the decoder's to fill.
  if (!decoder_->Open(path, got, error)) return false;
  info.width = got.width;
  info.height = got.height;
  info.frameRate = got.frameRate;
  return true;
}

bool FfmpegVideoPlayer::Rewind() { return decoder_ && decoder_->Rewind(); }

bool FfmpegVideoPlayer::ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  return decoder_ && decoder_->ReadFrame(rgba, seconds);
}

}  // namespace busker
