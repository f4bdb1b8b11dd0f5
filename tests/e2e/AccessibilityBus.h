#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BusDaemon;

// A desktop's accessibility bus, as a screen reader finds it: a session bus of its own
// (dbus-daemon), on which at-spi2-core's launcher starts the accessibility bus and its registry
// when first asked, with assistive technology marked as running; this process is connected to
// it as the screen reader and reads the programs' accessible objects with AT-SPI calls.
class AccessibilityBus : public QObject {
    Q_OBJECT

public:
    struct Object {
        QString bus;
        QString path;
    };

    // The session bus's socket and its runtime folder go into `folder`; `display` is the X
    // display the launcher announces the bus on.
    AccessibilityBus(const std::filesystem::path& folder, const std::string& display);
    ~AccessibilityBus() override;

    bool Ok() const { return m_ok; }
    const QString& Failure() const { return m_failure; }
    // The variable that gives a program this session bus.
    std::string SessionVariable() const;

    // Asks the registry to pass these events on ("object:text-caret-moved"); a program sends
    // only the events some listener has asked for.
    bool Listen(const QString& event);
    // The events received, each as "Member detail path" ("PropertyChange accessible-description
    // /org/a11y/atspi/accessible/2147483649", "StateChanged showing 1 /org/..."), in their order.
    const QStringList& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }

    // The applications the registry knows.
    std::vector<Object> Applications();
    std::vector<Object> Children(const Object& object);
    QString RoleName(const Object& object);
    QString Name(const Object& object);
    QString Description(const Object& object);
    QString Text(const Object& object);
    int Caret(const Object& object);
    // Whether the object's states include this one (an AtspiStateType: 11 focusable, 12 focused).
    bool HasState(const Object& object, int state);
    // Where a character of its text is, on the screen.
    QRect CharacterExtents(const Object& object, int offset);
    // The nearest object under `root` (itself included) with this role and name.
    std::optional<Object> Find(const Object& root, const QString& role, const QString& name,
                               int depth = 12);

    // Lets the bus's messages in until `done` holds or `limit` has passed; whether it held.
    bool Await(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

private slots:
    void OnSignal(const QDBusMessage& message);

private:
    QDBusMessage Call(const Object& object, const QString& interface, const QString& method,
                      const QList<QVariant>& arguments = {});
    QVariant Property(const Object& object, const QString& interface, const QString& name);

    std::unique_ptr<BusDaemon> m_daemon;
    std::string m_sessionAddress;
    std::optional<QDBusConnection> m_session, m_a11y;
    bool m_ok = false;
    QString m_failure;
    QStringList m_events;
};
