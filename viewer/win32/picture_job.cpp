#include "picture_job.h"

#include <objbase.h>

#include <exception>
#include <new>
#include <system_error>
#include <utility>

#include "detached_thread.h"
#include "fit.h"
#include "picture_file.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// COM for the decode's thread, given back when the thread's work is done.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

}  // namespace

bool sameFit(const FitValues& made, const FitValues& now) {
    return made.screenWidth == now.screenWidth && made.screenHeight == now.screenHeight &&
           made.twipsPerPixelX == now.twipsPerPixelX && made.twipsPerPixelY == now.twipsPerPixelY &&
           sameFitSettings(made.settings, now.settings) && made.profiledColours == now.profiledColours;
}

std::shared_ptr<PictureJob> PictureJob::start(const std::string& path, const FitValues& fit, HWND window,
                                              WPARAM loadNumber) {
    // No memory for the job or its thread is the picture's report, not an end of the program.
    try {
        std::shared_ptr<PictureJob> job(new PictureJob);
        startDetachedThread([job, path, fit, window, loadNumber] { job->run(path, fit, window, loadNumber); });
        return job;
    } catch (const std::system_error&) {
        throw pictureError(path, std::string(kNoMemoryToDecode));
    } catch (const std::bad_alloc&) {
        throw pictureError(path, std::string(kNoMemoryToDecode));
    }
}

// Nothing may leave this thread: an escaping exception would end the program.
void PictureJob::run(const std::string& path, const FitValues& fit, HWND window, WPARAM loadNumber) {
    bool decoded = false;
    try {
        const ComApartment com;
        decoded = decodeAndKeep(path, fit);
    } catch (...) {
        // Not even the report could be made: the window, finding no result, reports the memory.
        decoded = true;
    }
    // An abandoned decode, or one that could not keep even its report, has no outcome.
    result_.finish(std::nullopt);
    // Fails only when the window has gone; the result then goes with the job.
    if (decoded && !abandoned_) PostMessageW(window, kPictureDecodedMessage, loadNumber, 0);
}

bool PictureJob::decodeAndKeep(const std::string& path, const FitValues& fit) {
    DecodedPicture outcome;
    try {
        outcome = decode(path, fit);
    } catch (const DecodeAbandoned&) {
        return false;
    } catch (const AppError& error) {
        outcome.error = error;
    } catch (const std::bad_alloc&) {
        outcome.error = pictureError(path, std::string(kNoMemoryToDecode));
    } catch (const std::length_error&) {
        outcome.error = pictureError(path, std::string(kNoMemoryToDecode));
    } catch (const std::exception& error) {
        outcome.error = pictureError(path, error.what());
    }
    result_.finish(std::move(outcome));
    return true;
}

DecodedPicture PictureJob::decode(const std::string& path, const FitValues& fit) {
    DecodedPicture decoded;
    const SettingReader read = fitSettingReader(fit.settings);
    decoded.picture = loadPictureFile(
        path,
        [&](PixelSize natural) {
            const PixelRect placed = placeEntry(natural.width, natural.height, fit.screenWidth, fit.screenHeight,
                                                fit.twipsPerPixelX, fit.twipsPerPixelY, read);
            decoded.placed = {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
            return PixelSize{placed.width, placed.height};
        },
        abandoned_, decoded.file, fit.profiledColours);
    return decoded;
}

}  // namespace ombrix
