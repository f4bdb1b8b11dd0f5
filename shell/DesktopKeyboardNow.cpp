#include "shell/DesktopKeyboardNow.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>

#include "platform/DesktopKeyboard.h"
#include "platform/xkb/XkbDesktop.h"

namespace {

QString Locale1Property(QDBusConnection& bus, const char* name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall("org.freedesktop.locale1", "/org/freedesktop/locale1",
                                       "org.freedesktop.DBus.Properties", "Get");
    get << QStringLiteral("org.freedesktop.locale1") << QString::fromLatin1(name);
    // Short: a bus that would start the service on demand must not hold the dialog up.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

}  // namespace

std::optional<KeyboardName> DesktopKeyboardNow() {
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const bool wayland = session == "wayland" ||
                         (session != "x11" && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    // Under Wayland the X server is XWayland, whose names need not be the compositor's.
    if (!wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::string error;
        if (auto name = X11Keyboard({}, error)) return name;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        const QString layouts = Locale1Property(bus, "X11Layout");
        if (!layouts.isEmpty())
            if (auto name = KeyboardFromLists(layouts.toStdString(),
                                              Locale1Property(bus, "X11Variant").toStdString(), 0))
                return name;
    }
    QFile file(QStringLiteral("/etc/default/keyboard"));
    // The file is a few lines; a larger one is not a keyboard setting.
    if (file.open(QIODevice::ReadOnly))
        return KeyboardFromDefaultFile(file.read(64 * 1024).toStdString());
    return std::nullopt;
}
