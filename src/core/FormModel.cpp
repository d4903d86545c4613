/*
 * Keeps each control's Field in a map keyed by name, a copy of the declared values in m_defaults,
 * and the declaration order in m_order. Every setter looks the control up through field(), which
 * throws for an unknown name. A setter changes the value and notifies the listeners only when the
 * value differs. reset and setValues share one path that compares old and new values aspect by
 * aspect, in declaration order.
 */
#include "core/FormModel.h"

#include <stdexcept>
#include <utility>

FormModel::FormModel(std::string formName) : m_formName(std::move(formName)) { }

// Declaring a name again replaces both its value and its default but keeps its first place in
// m_order; no listener is told.
void FormModel::addField(const std::string &name, const std::string &text, int state)
{
    Field f;
    f.text = text;
    f.state = state;
    if (m_fields.find(name) == m_fields.end())
        m_order.push_back(name);
    m_fields[name] = f;
    m_defaults[name] = f;
}

bool FormModel::hasField(const std::string &name) const
{
    return m_fields.find(name) != m_fields.end();
}

std::vector<std::string> FormModel::fieldNames() const
{
    return m_order;
}

// No accessor creates a control: reading or setting an undeclared name throws std::out_of_range
// naming the form and the control.
FormModel::Field &FormModel::field(const std::string &name)
{
    const auto it = m_fields.find(name);
    if (it == m_fields.end())
        throw std::out_of_range("FormModel " + m_formName + ": no control " + name);
    return it->second;
}

const FormModel::Field &FormModel::field(const std::string &name) const
{
    const auto it = m_fields.find(name);
    if (it == m_fields.end())
        throw std::out_of_range("FormModel " + m_formName + ": no control " + name);
    return it->second;
}

const std::string &FormModel::text(const std::string &name) const
{
    return field(name).text;
}

// Returning early on an equal value keeps a listener that writes back the same text from being
// notified again without end.
void FormModel::setText(const std::string &name, const std::string &text)
{
    Field &f = field(name);
    if (f.text == text)
        return;
    f.text = text;
    notify(name, Change::Text);
}

int FormModel::state(const std::string &name) const
{
    return field(name).state;
}

void FormModel::setState(const std::string &name, int state)
{
    Field &f = field(name);
    if (f.state == state)
        return;
    f.state = state;
    notify(name, Change::State);
}

bool FormModel::visible(const std::string &name) const
{
    return field(name).visible;
}

void FormModel::setVisible(const std::string &name, bool visible)
{
    Field &f = field(name);
    if (f.visible == visible)
        return;
    f.visible = visible;
    notify(name, Change::Visible);
}

bool FormModel::enabled(const std::string &name) const
{
    return field(name).enabled;
}

void FormModel::setEnabled(const std::string &name, bool enabled)
{
    Field &f = field(name);
    if (f.enabled == enabled)
        return;
    f.enabled = enabled;
    notify(name, Change::Enabled);
}

bool FormModel::error(const std::string &name) const
{
    return field(name).error;
}

void FormModel::setError(const std::string &name, bool error)
{
    Field &f = field(name);
    if (f.error == error)
        return;
    f.error = error;
    notify(name, Change::Error);
}

// The defaults were stored as whole Fields, so visibility, enabled state and error also return to
// their declared values, each change notifying as usual.
void FormModel::reset()
{
    setValues(m_defaults);
}

// The loop walks m_order, not the given map, so notifications come in declaration order and names
// outside this form are skipped. The whole Field is replaced before any notification, so a
// listener already sees every aspect's new value. Example: text and error both differ, giving Text
// then Error.
void FormModel::setValues(const Values &values)
{
    for (const auto &name : m_order) {
        const auto given = values.find(name);
        if (given == values.end())
            continue;
        Field &f = m_fields[name];
        const Field &d = given->second;
        const Field old = f;
        f = d;
        if (old.text != d.text)
            notify(name, Change::Text);
        if (old.state != d.state)
            notify(name, Change::State);
        if (old.visible != d.visible)
            notify(name, Change::Visible);
        if (old.enabled != d.enabled)
            notify(name, Change::Enabled);
        if (old.error != d.error)
            notify(name, Change::Error);
    }
}

// Ids start at 1 and only increase, so an id is never handed out twice.
int FormModel::subscribe(Listener listener)
{
    const int id = m_nextListener++;
    m_listeners[id] = std::move(listener);
    return id;
}

// An unknown or already removed id is ignored.
void FormModel::unsubscribe(int id)
{
    m_listeners.erase(id);
}

void FormModel::notify(const std::string &name, Change change)
{
    // Listeners may subscribe or unsubscribe while being told; work on a copy.
    const auto listeners = m_listeners;
    // Because of the copy, a listener removed during this loop is still told this change, and one
    // added during it is not.
    for (const auto &[id, listener] : listeners)
        listener(name, change);
}
