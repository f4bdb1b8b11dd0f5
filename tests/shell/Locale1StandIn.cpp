// A stand-in for the system's locale service on a bus of the tests' own: it owns
// org.freedesktop.locale1 and answers Properties.Get of X11Layout and X11Variant with the values
// it was started with, or, started with --silent, never answers at all.
//   locale1-standin ADDRESS LAYOUTS VARIANTS
//   locale1-standin ADDRESS --silent
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <utility>

namespace {

// Answers D-Bus calls from two strings fixed at construction: main checks the arguments, connects,
// registers one object and claims the service name, after which the event loop passes calls on
// that object's path to handleMessage.
class Locale1 : public QDBusVirtualObject {
public:
    Locale1(bool silent, QString layouts, QString variants)
        : m_silent(silent), m_layouts(std::move(layouts)), m_variants(std::move(variants)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // False tells QtDBus that the call was not handled here.
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") ||
            message.member() != QLatin1String("Get"))
            return false;
        // True claims the call although no reply is sent, so the caller gets no error and waits
        // until its own timeout.
        if (m_silent) return true;
        const QList<QVariant> args = message.arguments();
        // With any other argument count the name stays empty and the call ends in the error reply.
        const QString property = args.size() == 2 ? args[1].toString() : QString();
        const bool ours =
            args.size() == 2 && args[0].toString() == QLatin1String("org.freedesktop.locale1");
        if (ours && property == QLatin1String("X11Layout")) {
            // Get returns type v, so the string is wrapped; a bare QString would go out as s.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_layouts))));
        } else if (ours && property == QLatin1String("X11Variant")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_variants))));
        } else {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("no such property")));
        }
        return true;
    }

private:
    bool m_silent;
    QString m_layouts, m_variants;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The count includes the program name; with four arguments "--silent" is taken as the layouts.
    const bool silent = args.size() == 3 && args[2] == QLatin1String("--silent");
    if (args.size() != 4 && !silent) return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("locale1"));
    // In the silent form the list ends at index 2, so args[3] must not be read.
    Locale1 locale1(silent, silent ? QString() : args[2], silent ? QString() : args[3]);
    // The name is claimed last, so whoever sees it appear finds the object already registered.
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/locale1"), &locale1) ||
        !bus.registerService(QStringLiteral("org.freedesktop.locale1")))
        return 1;
    return QCoreApplication::exec();
}
