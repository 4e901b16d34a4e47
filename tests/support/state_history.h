#pragma once

#include <QList>
#include <QObject>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace velarin::testing {

// Every state a holder has announced since the history was made, oldest first.
template <class Holder> class StateHistory {
public:
    using State = std::decay_t<decltype(std::declval<Holder>().state())>;

    explicit StateHistory(Holder &holder) {
        QObject::connect(&holder, &Holder::stateChanged, &m_receiver,
                         [this, &holder] { m_states.append(holder.state()); });
    }

    const QList<State> &states() const { return m_states; }

    // Whether some announced state satisfies `test`.
    template <class Test> bool any(Test test) const {
        return std::any_of(m_states.begin(), m_states.end(), test);
    }

private:
    QObject m_receiver;
    QList<State> m_states;
};

} // namespace velarin::testing
