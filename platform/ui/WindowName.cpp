// SPDX-License-Identifier: MIT
#include "internal/WindowName.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <memory>
#include <xcb/xcb.h>

namespace wexo::internal {

namespace {

// Waits for the X server's answer, a full round trip, so it is asked once and the result kept.
// Without a reply it gives XCB_ATOM_NONE.
xcb_atom_t Utf8StringAtom(xcb_connection_t* connection) {
    constexpr const char* kName = "UTF8_STRING";
    // The 0 has the server create the atom when no client has named it yet, instead of answering
    // with none.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName);
    // xcb hands over replies allocated with malloc, and the caller must release them with free,
    // not delete.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

class TWindowNameWriter : public QObject {
public:
    TWindowNameWriter(QObject* owner, xcb_connection_t* connection)
        : QObject(owner), connection_(connection), utf8String_(Utf8StringAtom(connection)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt writes the name again when it shows a window.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            // The filter sees events of every object in the application, child widgets included.
            // Only a top-level widget whose native window exists may pass: asking a QWindow for
            // its winId() creates the native window when there is none.
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget != nullptr && widget->isWindow() && widget->windowHandle() != nullptr &&
                widget->testAttribute(Qt::WA_WState_Created)) {
                Write(*widget->windowHandle());
            }
        }
        // False lets the event go on to its receiver; this class only watches.
        return false;
    }

private:
    void Write(const QWindow& window) const {
        const QByteArray title = window.title().toUtf8();
        // Format 8 means the length counts bytes, not characters: a title of "é" is sent with
        // length 2.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_NAME,
                            utf8String_, 8, static_cast<std::uint32_t>(title.size()),
                            title.constData());
        // xcb buffers requests, so without the flush the name could wait until something else is
        // sent.
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_atom_t utf8String_;
};

bool LocaleTextIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

} // namespace

void WriteWindowNamesAsUtf8(QApplication& application) {
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || LocaleTextIsUtf8()) {
        return;
    }
    // The offscreen platform answers as X11 too, without a connection.
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr) {
        return;
    }
    // The application owns the writer as its QObject parent, which is why the bare new needs no
    // delete here.
    application.installEventFilter(new TWindowNameWriter(&application, connection));
}

} // namespace wexo::internal
