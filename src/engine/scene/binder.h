#pragma once

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/strings.h"
#include "engine/scene/node.h"

class Binder;

// What a layout says about one field, and the means to look up what it names.
class FieldSource {
public:
    virtual ~FieldSource() = default;

    virtual std::string_view text() const = 0;
    virtual Node& node() const = 0;

    // The first step of a path is looked for among the node's descendants, then outwards through the layout.
    virtual Node* FindNode(std::string_view path) const = 0;

    // The <item> elements of a list, or else the words of the text; "list/*" stands for all children of a node.
    virtual void ForEachItem(const std::function<void(const FieldSource&)>& read) const = 0;
    virtual void ReadRecord(Binder& record) const = 0;

    virtual void Refer(AssetKind kind, std::string_view name) const = 0;
    [[noreturn]] virtual void Fail(std::string_view problem) const = 0;
};

// How a type is read from a layout and copied into a clone. Any type with a ParseText overload works as it is.
template <typename T>
struct FieldTraits {
    static void Read(const FieldSource& in, T& value) {
        // A value that does not read would leave the field at its default, and the screen not as its layout says.
        if (!ParseText(in.text(), value)) in.Fail("cannot be read");
        if constexpr (NamesAsset<T>) in.Refer(T::KIND, value);
    }
    static void Copy(const T& from, T& to) { to = from; }
};

// The list of a component's fields and actions. A field "m_holdTime" is the attribute of that name or "hold-time".
//
// A Ref or Template field that the layout does not mention takes the descendant named like that attribute, and
// a Ref to a component failing that the one on the same node. If there is none the layout is wrong, unless the
// field is bound as optional. A struct with its own Bind is a field too, written as <field name="..." a="..."/>;
// a vector of them as <field name="..."><item a="..."/></field>.
class Binder {
public:
    using Invoker = void (*)(Component&, const std::any&);

    struct Operations {
        void (*read)(const FieldSource&, void*);
        void (*copy)(const void*, void*);
        bool (*guess)(Node&, std::string_view name, void*);
    };
    struct Slot {
        std::string_view name;
        void* address;
        const Operations* operations;
        bool optional;
    };

    template <typename T>
    static Binder Of(T& bindable) {
        Binder binder;
        bindable.Bind(binder);
        return binder;
    }

    template <typename T>
    void Field(std::string_view name, T& value) {
        m_fields.push_back({name, &value, &OPERATIONS<T>, false});
    }
    template <typename T>
    void Optional(std::string_view name, T& value) {
        m_fields.push_back({name, &value, &OPERATIONS<T>, true});
    }

    // A method with no parameter, or with one that a message, a widget or the layout's "Name(3)" supplies.
    template <auto Method>
    void Action(std::string_view name) {
        m_actions.emplace_back(name,
                               [](Component& target, const std::any& argument) { Invoke(target, Method, argument); });
    }

    const std::vector<Slot>& fields() const { return m_fields; }
    Invoker FindAction(std::string_view name) const;
    void CopyTo(const Binder& other) const;

private:
    template <typename T>
    static bool Guess(Node& node, std::string_view name, void* value) {
        if constexpr (requires { &FieldTraits<T>::Guess; }) {
            return FieldTraits<T>::Guess(node, name, *static_cast<T*>(value));
        }
        return true;
    }

    template <typename T>
    static constexpr Operations OPERATIONS{
        [](const FieldSource& in, void* value) { FieldTraits<T>::Read(in, *static_cast<T*>(value)); },
        [](const void* from, void* to) { FieldTraits<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to)); },
        &Guess<T>};

    template <typename Class, typename Result>
    static void Invoke(Component& target, Result (Class::*method)(), const std::any&) {
        (static_cast<Class&>(target).*method)();
    }
    template <typename Class, typename Result>
    static void Invoke(Component& target, Result (Class::*method)() const, const std::any&) {
        (static_cast<Class&>(target).*method)();
    }
    template <typename Class, typename Result, typename Param>
    static void Invoke(Component& target, Result (Class::*method)(Param), const std::any& argument) {
        using Value = std::decay_t<Param>;
        if constexpr (requires(Value& value) { ParseText(std::string_view(), value); }) {
            Value parsed{};
            const auto* text = std::any_cast<std::string>(&argument);
            if (text && ParseText(*text, parsed)) return void((static_cast<Class&>(target).*method)(parsed));
        }
        (static_cast<Class&>(target).*method)(std::any_cast<Value>(argument));
    }

    std::vector<Slot> m_fields;
    std::vector<std::pair<std::string_view, Invoker>> m_actions;
};

// Inside Bind(Binder& bind): BIND(m_title, m_price); BIND_OPTIONAL(m_badge); BIND_ACTIONS(CloseOnClick);
#define BIND(...) FOR_EACH(BIND_ONE_FIELD, __VA_ARGS__) static_assert(true)
#define BIND_OPTIONAL(...) FOR_EACH(BIND_ONE_OPTIONAL, __VA_ARGS__) static_assert(true)
#define BIND_ACTIONS(...) FOR_EACH(BIND_ONE_ACTION, __VA_ARGS__) static_assert(true)
#define BIND_ONE_FIELD(field) bind.Field(#field, field);
#define BIND_ONE_OPTIONAL(field) bind.Optional(#field, field);
#define BIND_ONE_ACTION(method) bind.Action<&std::remove_pointer_t<decltype(this)>::method>(#method);

// Applies a macro to each of up to 64 arguments.
#define FOR_EACH(macro, ...) RESCAN_16(RESCAN_16(RESCAN_16(FOR_EACH_STEP(macro, __VA_ARGS__))))
#define FOR_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(FOR_EACH_AGAIN NO_ARGUMENTS(macro, __VA_ARGS__))
#define FOR_EACH_AGAIN() FOR_EACH_STEP
#define NO_ARGUMENTS ()
#define RESCAN_16(...) RESCAN_4(RESCAN_4(RESCAN_4(RESCAN_4(__VA_ARGS__))))
#define RESCAN_4(...) RESCAN(RESCAN(RESCAN(RESCAN(__VA_ARGS__))))
#define RESCAN(...) __VA_ARGS__

template <typename T>
struct FieldTraits<Ref<T>> {
    static T* On(Node* node) {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            return node ? node->Get<T>() : nullptr;
        }
    }

    static void Read(const FieldSource& in, Ref<T>& ref) {
        if (in.text().empty()) return;
        Node* node = in.FindNode(in.text());
        // Left null either way, the field would stop the game at its first use, far from the layout line at fault.
        if (!node) in.Fail("names no node");
        if (!(ref = On(node))) in.Fail("names a node that lacks the component");
    }
    static bool Guess(Node& node, std::string_view name, Ref<T>& ref) {
        ref = On(node.FindDescendant(name));
        if (!ref && !std::is_same_v<T, Node>) ref = On(&node);
        return ref;
    }
    static void Copy(const Ref<T>& from, Ref<T>& to) { to = from ? static_cast<T*>(from->Twin()) : nullptr; }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static void Read(const FieldSource& in, std::vector<T>& values) {
        values.clear();
        in.ForEachItem([&](const FieldSource& item) { FieldTraits<T>::Read(item, values.emplace_back()); });
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i]);
    }
};

template <typename T>
struct FieldTraits<std::optional<T>> {
    static void Read(const FieldSource& in, std::optional<T>& value) { FieldTraits<T>::Read(in, value.emplace()); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to) {
        if (from) FieldTraits<T>::Copy(*from, to.emplace());
    }
};

template <typename T>
    requires requires(T& record, Binder& bind) { record.Bind(bind); }
struct FieldTraits<T> {
    static void Read(const FieldSource& in, T& record) {
        Binder fields = Binder::Of(record);
        in.ReadRecord(fields);
    }
    static void Copy(const T& from, T& to) { Binder::Of(const_cast<T&>(from)).CopyTo(Binder::Of(to)); }
};

// Something to make copies of: a layout file, or a node of the same layout (usually an inactive one).
class Template {
public:
    Template() = default;
    Template(std::string layout) : m_layout(std::move(layout)) {}
    Template(const char* layout) : m_layout(layout) {}
    Template(Node& node) : m_node(node) {}

    explicit operator bool() const { return m_node || !m_layout.empty(); }

    // What the copies are made from. It can be read, and must not be changed.
    const Node& prototype() const;

    // A copy of a node of the same layout is active, whatever that node is.
    Node& Instantiate(Node& parent) const;
    Node& Instantiate(Node& parent, Vec2 worldPosition) const;
    template <typename T>
    T& Instantiate(Node& parent) const {
        const Ref<T> component = Instantiate(parent).Get<T>();
        return *component;
    }

private:
    friend struct FieldTraits<Template>;

    std::string m_layout;
    Ref<Node> m_node;
};

template <>
struct FieldTraits<Template> {
    static void Read(const FieldSource& in, Template& value);
    static bool Guess(Node& node, std::string_view name, Template& value);
    static void Copy(const Template& from, Template& to);
};

// Actions that a layout names: "CloseOnClick; menu:Select(2)". Without a path, the action is that of the nearest
// component that has one, from the node outwards.
class Actions {
public:
    void Invoke(const std::any& argument = {}) const;
    bool empty() const { return m_calls.empty(); }

private:
    friend struct FieldTraits<Actions>;

    struct Call {
        Ref<Component> target;
        Binder::Invoker invoke;
        std::any argument;
    };

    std::vector<Call> m_calls;
};

template <>
struct FieldTraits<Actions> {
    static void Read(const FieldSource& in, Actions& value);
    static void Copy(const Actions& from, Actions& to);
};
