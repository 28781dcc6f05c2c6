#pragma once

#include <QStringList>

class QAccessibleEvent;

/// Records what a screen reader would be told while it lives: each event as
/// "kind object: text", the text being the name for focus and name changes, the
/// description for description changes, and "yes" or "no" for a checked state that
/// changed. Turns Qt's accessibility on, which offscreen is off and sends no events.
class AccessibilityEvents
{
public:
    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    /// The events recorded since the last take.
    QStringList take();

private:
    static void record(QAccessibleEvent *event);

    QStringList m_events;
};
