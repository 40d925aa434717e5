#include "movie_player.h"

#include <dshow.h>
#include <windowsx.h>

#include <array>
#include <cstdint>
#include <span>

#include "app_error.h"
#include "com_ptr.h"
#include "decode_cost.h"
#include "long_path.h"
#include "movie_head.h"
#include "user_texts.h"
#include "window_class.h"

namespace ombrix {

namespace {

constexpr wchar_t kHostClass[] = L"OmbrixMovieHost";

// mingw-w64 declares no __uuidof for some DirectShow interfaces: these name their IIDs.
template <typename Interface>
HRESULT query(IUnknown* from, const IID& iid, ComPtr<Interface>& to) {
    return from->QueryInterface(iid, to.putVoid());
}

// True when one of `filter`'s input pins is connected.
bool hasConnectedInput(IBaseFilter* filter) {
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.put()))) return false;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.put(), nullptr) == S_OK) {
        PIN_DIRECTION direction{};
        ComPtr<IPin> peer;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            SUCCEEDED(pin->ConnectedTo(peer.put())))
            return true;
    }
    return false;
}

// The first bytes of the open `file`, as many as it holds up to kMovieHeadBytes.
struct Head {
    std::array<unsigned char, kMovieHeadBytes> bytes{};
    DWORD size = 0;
    std::span<const unsigned char> span() const { return std::span(bytes).first(size); }
};

Head readHead(HANDLE file) {
    Head head;
    while (head.size < head.bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, head.bytes.data() + head.size, static_cast<DWORD>(head.bytes.size() - head.size), &got,
                      nullptr) ||
            got == 0)
            break;
        head.size += got;
    }
    return head;
}

}  // namespace

struct MoviePlayer::Graph {
    ComPtr<IGraphBuilder> builder;
    ComPtr<IMediaControl> control;
    ComPtr<IMediaEventEx> events;
    ComPtr<IVideoWindow> video;
    ComPtr<IBasicVideo> basic;
    bool hasVideo = false;

    ~Graph() {
        if (control) control->Stop();
        if (video && hasVideo) {
            video->put_Visible(OAFALSE);
            video->put_MessageDrain(0);
            video->put_Owner(0);
        }
        if (events) events->SetNotifyWindow(0, 0, 0);
    }
};

MoviePlayer::MoviePlayer(HWND owner, Handlers handlers) : owner_(owner), handlers_(std::move(handlers)) {
    registerWindowClass({kHostClass, &MoviePlayer::hostProc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))});
    host_ = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1, 1, owner,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MoviePlayer::~MoviePlayer() { stop(); }

void MoviePlayer::load(const std::string& path) {
    stop();
    const auto fail = [&path](const std::string& why) { return movieError(path, why); };
    // Checked as a regular file before DirectShow opens it by name.
    const std::wstring wide = fileSystemPath(path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw fail("cannot be opened");
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK &&
                        (GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // DirectShow would follow whatever other media a file that is no movie names.
    const std::string refusal = onDisk ? movieHeadRefusal(path, readHead(file).span()) : std::string();
    CloseHandle(file);
    if (!onDisk) throw fail("not a regular file");
    if (!refusal.empty()) throw fail(refusal);

    auto graph = std::make_unique<Graph>();
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                graph->builder.putVoid())))
        throw fail("no filter graph");
    // The GDI renderer, added before the file is rendered so that the graph uses it: the other
    // renderers draw nothing into a child window under Wine.
    ComPtr<IBaseFilter> renderer;
    if (SUCCEEDED(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   renderer.putVoid())))
        graph->builder->AddFilter(renderer.get(), L"Video Renderer");
    if (FAILED(graph->builder->RenderFile(wide.c_str(), nullptr))) throw fail("cannot be rendered");
    // A movie of sound alone leaves the renderer unconnected: out of the graph, so that nothing
    // asks it for a picture it never had (Wine's then reads through a null format).
    const bool showsPicture = !renderer || hasConnectedInput(renderer.get());
    if (renderer && !showsPicture) graph->builder->RemoveFilter(renderer.get());
    query(graph->builder.get(), IID_IMediaControl, graph->control);
    query(graph->builder.get(), IID_IMediaEventEx, graph->events);
    query(graph->builder.get(), IID_IVideoWindow, graph->video);
    query(graph->builder.get(), IID_IBasicVideo, graph->basic);
    if (!graph->control || !graph->events) throw fail("no media control");

    natural_ = {};
    long width = 0;
    long height = 0;
    if (showsPicture && graph->basic && SUCCEEDED(graph->basic->GetVideoSize(&width, &height)) && width > 0 &&
        height > 0) {
        // Judged before the graph runs, which is when its decoder makes frames.
        const std::string tooLarge = movieRefusal(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
        if (!tooLarge.empty()) throw fail(tooLarge);
        natural_ = {static_cast<int>(width), static_cast<int>(height)};
        graph->hasVideo = static_cast<bool>(graph->video);
    }
    if (graph->hasVideo) {
        graph->video->put_Owner(reinterpret_cast<OAHWND>(host_));
        graph->video->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        // Its mouse messages come to the host, relative to the video.
        graph->video->put_MessageDrain(reinterpret_cast<OAHWND>(host_));
        graph->video->put_Visible(OAFALSE);
    }
    graph->events->SetNotifyWindow(reinterpret_cast<OAHWND>(owner_), kGraphEventMessage, 0);
    graph->control->Pause();
    graph_ = std::move(graph);
    PostMessageW(owner_, kMovieSizeMessage, 0, 0);
}

void MoviePlayer::play(const RECT& placement) {
    if (!graph_) return;
    const int width = placement.right - placement.left;
    const int height = placement.bottom - placement.top;
    if (graph_->hasVideo && width > 0 && height > 0) {
        SetWindowPos(host_, HWND_TOP, placement.left, placement.top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        graph_->video->SetWindowPosition(0, 0, width, height);
        graph_->video->put_Visible(OATRUE);
    }
    graph_->control->Run();
}

void MoviePlayer::stop() {
    graph_.reset();
    if (host_) ShowWindow(host_, SW_HIDE);
}

void MoviePlayer::handleGraphEvents() {
    if (!graph_) return;
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    bool ended = false;
    std::string failure;
    while (graph_ && SUCCEEDED(graph_->events->GetEvent(&code, &first, &second, 0))) {
        graph_->events->FreeEventParams(code, first, second);
        if (code == EC_COMPLETE) ended = true;
        if (code == EC_ERRORABORT || code == EC_USERABORT)
            failure = "playback stopped, error " + std::to_string(static_cast<unsigned long>(first));
    }
    // Acted on after reading: the handler shows the next entry, which releases this graph.
    if (!failure.empty()) return handlers_.failed(failure);
    if (ended) handlers_.ended();
}

LRESULT CALLBACK MoviePlayer::hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* player = reinterpret_cast<MoviePlayer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (player && message == WM_MOUSEMOVE) {
        player->handlers_.pointerMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ombrix
