// A minimal code-side state machine: each state is a method of some object (its enter operation), with
// an optional per-frame update and an optional exit. Used by the start-up flow.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Utils {

class StateMachineSimple {
public:
    template <class Owner>
    using EnterMethod = void (std::type_identity_t<Owner>::*)();
    template <class Owner>
    using UpdateMethod = void (std::type_identity_t<Owner>::*)(float deltaTime);
    template <class Owner>
    using ExitMethod = void (std::type_identity_t<Owner>::*)();

    // A state's identity: the object and the method of its enter operation. Two keys are equal when both
    // name the same object (through the same pointer type) and the same method.
    class StateKey {
    public:
        template <class Owner>
        static StateKey Of(Owner* owner, EnterMethod<Owner> enter) {
            static_assert(sizeof(enter) <= kMethodBytes, "member function pointer larger than expected");
            StateKey key(owner, typeid(Owner));
            std::memcpy(key._method.data(), &enter, sizeof(enter));
            return key;
        }

        bool operator==(const StateKey& other) const {
            return _owner == other._owner && _type == other._type && _method == other._method;
        }
        bool operator<(const StateKey& other) const {
            if (_owner != other._owner) {
                return std::less<const void*>()(_owner, other._owner);
            }
            if (_type != other._type) {
                return _type < other._type;
            }
            return _method < other._method;
        }

        // "TypeName@0x1234" for log messages.
        std::string ToString() const;

    private:
        // Room for the member function pointers of every ABI we build for.
        static constexpr size_t kMethodBytes = 4 * sizeof(void*);

        StateKey(const void* owner, const std::type_info& type) : _owner(owner), _type(type) {}

        const void* _owner;
        std::type_index _type;
        std::array<unsigned char, kMethodBytes> _method{};
    };

    // A mapped state; update and exit may be empty.
    struct State {
        int id = 0;
        std::function<void()> stateEnter;
        std::function<void(float)> stateUpdate;
        std::function<void()> stateExit;
    };

    using StateChangedListener = std::function<void(int stateId)>;

    // Adds a state with the next id (0, 1, 2, ... in mapping order). Throws std::invalid_argument when
    // `enter` is null or this enter operation is already mapped.
    template <class Owner>
    void MapState(Owner* owner, EnterMethod<Owner> enter, UpdateMethod<Owner> update = nullptr,
                  ExitMethod<Owner> exit = nullptr) {
        State state;
        if (owner != nullptr && enter != nullptr) {
            state.stateEnter = [owner, enter] { (owner->*enter)(); };
        }
        if (owner != nullptr && update != nullptr) {
            state.stateUpdate = [owner, update](float deltaTime) { (owner->*update)(deltaTime); };
        }
        if (owner != nullptr && exit != nullptr) {
            state.stateExit = [owner, exit] { (owner->*exit)(); };
        }
        MapState(StateKey::Of(owner, enter), std::move(state));
    }

    // Exits the current state (when it has an exit), makes the given state current, tells the listeners
    // its id, then enters it. An enter may switch again; that switch runs completely before this one
    // returns. An unmapped state logs an error and throws std::out_of_range, leaving the machine as it was.
    template <class Owner>
    void SwitchToState(Owner* owner, EnterMethod<Owner> enter) {
        SwitchToState(StateKey::Of(owner, enter));
    }
    void SwitchToState(const StateKey& enter);

    // Runs the current state's update, when it has one.
    void Update(float deltaTime);

    // The current state's identity; absent before the first switch.
    std::optional<StateKey> GetCurrentState() const;
    // 0 before the first switch.
    int CurrentStateId() const { return _currentStateId; }
    // The identity of the state with that id. Logs an error and throws std::out_of_range when unmapped.
    StateKey GetStateById(int id) const;
    // The id of that state. Logs an error and throws std::out_of_range when unmapped.
    int GetStateId(const StateKey& enter) const;
    template <class Owner>
    int GetStateId(Owner* owner, EnterMethod<Owner> enter) const {
        return GetStateId(StateKey::Of(owner, enter));
    }

    // Listeners hear the new id on every switch, after the state became current and before its enter
    // runs. Listeners added or removed while the machine notifies take effect from the next switch.
    int AddOnStateChanged(StateChangedListener listener);
    void RemoveOnStateChanged(int handle);

private:
    struct MappedState {
        StateKey key;
        State state;
    };

    void MapState(const StateKey& key, State state);
    void RaiseStateChanged(int stateId);

    int _currentStateId = 0;
    // Points into _idToState, whose nodes are never erased and never move: a state that is running
    // (entering or updating) stays alive while it switches the machine or maps new states.
    const MappedState* _currentState = nullptr;
    std::map<StateKey, int> _stateToId;
    std::map<int, MappedState> _idToState;
    int _nextStateId = 0;

    // Shared so that a notification walks a copy of the list while listeners may come and go.
    std::vector<std::pair<int, std::shared_ptr<const StateChangedListener>>> _onStateChanged;
    int _nextListenerHandle = 1;
};

}  // namespace Utils
