#include "AccessibilityEvents.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <utility>

namespace {

AccessibilityEvents *recorder = nullptr;

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    recorder = this;
    QAccessible::installUpdateHandler(&AccessibilityEvents::record);
    // A screen reader's bridge does this when it starts listening.
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    recorder = nullptr;
}

QStringList AccessibilityEvents::take()
{
    return std::exchange(m_events, {});
}

void AccessibilityEvents::record(QAccessibleEvent *event)
{
    QAccessibleInterface *target = event->accessibleInterface();
    if (!recorder || !target)
        return;
    const QString who = event->object() ? event->object()->objectName() : QString();
    auto told = [&](const char *kind, const QString &text) {
        recorder->m_events << QString::fromLatin1(kind) + u' ' + who + QStringLiteral(": ") + text;
    };
    switch (event->type()) {
    case QAccessible::Focus:
        told("focus", target->text(QAccessible::Name));
        break;
    case QAccessible::NameChanged:
        told("name", target->text(QAccessible::Name));
        break;
    case QAccessible::DescriptionChanged:
        told("description", target->text(QAccessible::Description));
        break;
    case QAccessible::StateChanged:
        if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
            told("checked", target->state().checked ? QStringLiteral("yes") : QStringLiteral("no"));
        break;
    default:
        break;
    }
}
