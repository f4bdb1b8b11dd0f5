/*
 * Gives a test a session bus of its own and plays the screen reader's part on the AT-SPI bus
 * behind it. The constructor works in steps, each needing the one before: start the daemon,
 * connect, switch accessibility on, ask for the second bus's address, connect there and subscribe
 * to signals. A failed step leaves its reason in m_failure and returns before m_ok is set, and the
 * queries use m_a11y without checking it. Queries block for their reply, while signals collect in
 * m_events as the event loop runs, which Await sees to.
 */
#include "tests/e2e/AccessibilityBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <atomic>
#include <thread>

#include "tests/support/BusDaemon.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QString UniqueName(const char* what) {
    // Qt keeps connections by name and returns the existing one for a name already in use, so a
    // second object needs names of its own.
    static std::atomic<int> count{0};
    return QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(++count);
}

}  // namespace

AccessibilityBus::AccessibilityBus(const fs::path& folder, const std::string& display) {
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    // The XDG base directory rules want the runtime folder open to its owner alone. Replacing the
    // mode sets that whatever the umask or an earlier run left.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path socket = folder / "session-bus";
    // Services the bus starts on demand, such as the accessibility launcher called below, inherit
    // the daemon's environment and so keep to this folder and display.
    m_daemon = std::make_unique<BusDaemon>(
        socket,
        std::vector<std::string>{"PATH=" + EnvironmentValue("PATH"), "HOME=" + folder.string(),
                                 "XDG_RUNTIME_DIR=" + runtime.string(), "DISPLAY=" + display,
                                 // The launcher keeps the "enabled" mark in memory only.
                                 "GSETTINGS_BACKEND=memory"});
    m_sessionAddress = m_daemon->Address();
    if (!m_daemon->Ok()) {
        m_failure = QStringLiteral("dbus-daemon did not start");
        return;
    }
    m_session =
        QDBusConnection::connectToBus(QString::fromStdString(m_sessionAddress), UniqueName("s"));
    if (!m_session->isConnected()) {
        m_failure = QStringLiteral("no session bus: ") + m_session->lastError().message();
        return;
    }
    // What a screen reader does as it starts: the desktop's programs then turn accessibility on.
    QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                         QStringLiteral("/org/a11y/bus"),
                                                         kProperties, QStringLiteral("Set"));
    // Properties.Set takes its value as a D-Bus variant. A bare bool would go out as type b
    // instead of v and not match the method.
    enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
           << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage enabled = m_session->call(enable, QDBus::Block, 20000);
    if (enabled.type() == QDBusMessage::ErrorMessage) {
        m_failure = QStringLiteral("no at-spi bus launcher: ") + enabled.errorMessage();
        return;
    }
    const QDBusMessage address =
        m_session->call(QDBusMessage::createMethodCall(
                            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                        QDBus::Block, 20000);
    if (address.type() == QDBusMessage::ErrorMessage || address.arguments().isEmpty()) {
        m_failure = QStringLiteral("no accessibility bus: ") + address.errorMessage();
        return;
    }
    m_a11y = QDBusConnection::connectToBus(address.arguments().at(0).toString(), UniqueName("a"));
    if (!m_a11y->isConnected()) {
        m_failure = QStringLiteral("accessibility bus: ") + m_a11y->lastError().message();
        return;
    }
    // Empty service and path match any sender and any object. This only subscribes the connection;
    // Listen is what registers an event with the registry.
    for (const char* member : {"PropertyChange", "TextCaretMoved", "TextChanged", "StateChanged"})
        m_a11y->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                        QLatin1String(member), this, SLOT(OnSignal(QDBusMessage)));
    m_ok = true;
}

AccessibilityBus::~AccessibilityBus() {
    // Qt holds a named connection open until it is told to drop it. The tests cover a constructor
    // that returned early, and the daemon member outlives this body, so the buses are left before
    // it goes.
    if (m_a11y) QDBusConnection::disconnectFromBus(m_a11y->name());
    if (m_session) QDBusConnection::disconnectFromBus(m_session->name());
}

std::string AccessibilityBus::SessionVariable() const {
    return "DBUS_SESSION_BUS_ADDRESS=" + m_sessionAddress;
}

bool AccessibilityBus::Listen(const QString& event) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                       kRegistry, QStringLiteral("RegisterEvent"));
    call << event << QStringList() << QString();
    const QDBusMessage reply = m_a11y->call(call, QDBus::Block, 10000);
    // Any error leads to the second try, not just a mismatch of arguments, so a registry that
    // never answers costs two waits of 10 seconds before false.
    if (reply.type() != QDBusMessage::ErrorMessage) return true;
    // Registries before at-spi2-core 2.40 take the event alone.
    QDBusMessage older =
        QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                       kRegistry, QStringLiteral("RegisterEvent"));
    older << event;
    return m_a11y->call(older, QDBus::Block, 10000).type() != QDBusMessage::ErrorMessage;
}

// Stores one line as "member detail path". For a caret move the detail is the new offset, as in
// "TextCaretMoved 5 /path"; for a state change it is the state's name and its new value, as in
// "StateChanged focused 1 /path".
void AccessibilityBus::OnSignal(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    QString detail = args.isEmpty() ? QString() : args.at(0).toString();
    if (message.member() == QLatin1String("TextCaretMoved") && args.size() > 1)
        detail = QString::number(args.at(1).toInt());
    if (message.member() == QLatin1String("StateChanged") && args.size() > 1)
        detail += u' ' + QString::number(args.at(1).toInt());
    m_events.push_back(message.member() + u' ' + detail + u' ' + message.path());
}

// Waits up to 10 seconds and reports failure as a message of type ErrorMessage. QDBus::Block does
// not run the event loop, so signals that arrive meanwhile reach OnSignal later.
QDBusMessage AccessibilityBus::Call(const Object& object, const QString& interface,
                                    const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(object.bus, object.path, interface, method);
    call.setArguments(arguments);
    return m_a11y->call(call, QDBus::Block, 10000);
}

QVariant AccessibilityBus::Property(const Object& object, const QString& interface,
                                    const QString& name) {
    const QDBusMessage reply = Call(object, kProperties, QStringLiteral("Get"), {interface, name});
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return {};
    // Get wraps the value in a variant, which is taken off here. The invalid QVariant returned on
    // failure lets Caret tell a failed read from a real 0, but Name and Description turn it into
    // an empty string.
    return reply.arguments().at(0).value<QDBusVariant>().variant();
}

namespace {

std::vector<AccessibilityBus::Object> References(const QDBusMessage& reply) {
    std::vector<AccessibilityBus::Object> objects;
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return objects;
    // Must be const: beginStructure, endStructure and endArray have non-const overloads that write
    // instead of read. The reply is an array of (bus name, object path) pairs.
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString bus;
        QDBusObjectPath path;
        list.beginStructure();
        list >> bus >> path;
        list.endStructure();
        objects.push_back({bus, path.path()});
    }
    list.endArray();
    return objects;
}

}  // namespace

// The registry's root object has the running applications as its children.
std::vector<AccessibilityBus::Object> AccessibilityBus::Applications() {
    return Children({kRegistry, QStringLiteral("/org/a11y/atspi/accessible/root")});
}

std::vector<AccessibilityBus::Object> AccessibilityBus::Children(const Object& object) {
    return References(Call(object, kAccessible, QStringLiteral("GetChildren")));
}

QString AccessibilityBus::RoleName(const Object& object) {
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetRoleName"));
    return reply.arguments().isEmpty() ? QString() : reply.arguments().at(0).toString();
}

QString AccessibilityBus::Name(const Object& object) {
    return Property(object, kAccessible, QStringLiteral("Name")).toString();
}

QString AccessibilityBus::Description(const Object& object) {
    return Property(object, kAccessible, QStringLiteral("Description")).toString();
}

QString AccessibilityBus::Text(const Object& object) {
    // An end offset of -1 asks for the text up to its end.
    const QDBusMessage reply =
        Call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    return reply.arguments().isEmpty() ? QString() : reply.arguments().at(0).toString();
}

int AccessibilityBus::Caret(const Object& object) {
    const QVariant caret =
        Property(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset"));
    return caret.isValid() ? caret.toInt() : -2;
}

bool AccessibilityBus::HasState(const Object& object, int state) {
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetState"));
    if (reply.arguments().isEmpty()) return false;
    const QDBusArgument words = reply.arguments().at(0).value<QDBusArgument>();
    QList<uint> bits;
    words >> bits;
    // The states come as a bit set in 32-bit words: state 40 is bit 8 of word 1. A reply with too
    // few words counts as the state being off.
    const int word = state / 32;
    return word < bits.size() && (bits.at(word) >> (state % 32) & 1u) != 0;
}

// The coordinate type is passed as 0u because the method takes an unsigned integer there and D-Bus
// does not convert an int.
QRect AccessibilityBus::CharacterExtents(const Object& object, int offset) {
    // Coordinates of the screen (ATSPI_COORD_TYPE_SCREEN).
    const QDBusMessage reply =
        Call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetCharacterExtents"),
             {offset, QVariant::fromValue(0u)});
    const QList<QVariant> a = reply.arguments();
    if (a.size() != 4) return {};
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

// Searches level by level, so the match nearest to root wins; depth 0 looks at root alone. The
// limit also ends the search if objects refer back to each other. Each object visited costs two or
// three blocking calls, so a wide tree is slow.
std::optional<AccessibilityBus::Object> AccessibilityBus::Find(const Object& root,
                                                               const QString& role,
                                                               const QString& name, int depth) {
    std::vector<Object> level = {root};
    for (int d = 0; d <= depth && !level.empty(); ++d) {
        std::vector<Object> next;
        for (const Object& object : level) {
            // The name is asked for only when the role fits, which saves a call for most objects.
            if (RoleName(object) == role && Name(object) == name) return object;
            for (Object& child : Children(object)) next.push_back(std::move(child));
        }
        level = std::move(next);
    }
    return std::nullopt;
}

// Runs the event loop before each test of done, so signals already received are in m_events by
// then. done is tested at least once even with a limit of 0. Time spent in done is not cut short,
// so blocking calls made there can overrun the limit.
bool AccessibilityBus::Await(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
}
