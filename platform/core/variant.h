#pragma once
// Variant: the run-time's value of any kind. Objects (collections among them) are held by
// shared reference, so copying a variant that holds a collection shares the collection.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/currency.h"
#include "platform/core/date.h"

namespace korva::platform {

// Base of everything a variant can hold by reference.
class Object {
public:
    virtual ~Object() = default;
};

class Collection;

enum class VarType { Empty, Null, Boolean, Integer, Long, Currency, Double, Date, String, Object };

struct NullValue {
    bool operator==(const NullValue&) const = default;
};

class Variant {
public:
    Variant() = default;
    Variant(NullValue) : m_v(NullValue{}) {}
    Variant(bool v) : m_v(v) {}
    Variant(int16_t v) : m_v(v) {}
    Variant(int32_t v) : m_v(v) {}
    Variant(Currency v) : m_v(v) {}
    Variant(double v) : m_v(v) {}
    Variant(Date v) : m_v(v) {}
    Variant(std::string v) : m_v(std::move(v)) {}
    // A text made in its place from the characters given.
    explicit Variant(std::string_view v) : m_v(std::in_place_type<std::string>, v) {}
    Variant(const char* v) : m_v(std::string(v)) {}
    Variant(std::shared_ptr<Object> v) : m_v(std::move(v)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> v) : m_v(std::shared_ptr<Object>(std::move(v))) {}

    static Variant null() { return Variant(NullValue{}); }

    VarType type() const { return static_cast<VarType>(m_v.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isObject() const { return type() == VarType::Object; }
    bool isNumeric() const;  // a number, or a text that reads wholly as a number

    // Conversions with the run-time's rules; TypeMismatch, Overflow or InvalidUseOfNull
    // where the run-time fails.
    std::string toString() const;  // CStr; Empty gives ""
    bool toBool() const;           // CBool; texts "True"/"False" in any case, or numbers
    int16_t toInteger() const;     // CInt: half to even
    int32_t toLong() const;        // CLng: half to even
    double toDouble() const;       // CDbl
    Currency toCurrency() const;   // CCur: half to even at the fourth decimal
    Date toDate() const;           // CDate: dates, numbers, "dd/mm/yyyy[ hh:mm[:ss]]" texts

    // The object held; ObjectRequired when the variant holds none.
    std::shared_ptr<Object> toObject() const;
    // The collection held; TypeMismatch when it holds another kind of object.
    std::shared_ptr<Collection> toCollection() const;
    template <class T>
    std::shared_ptr<T> as() const {
        auto p = std::dynamic_pointer_cast<T>(toObject());
        if (!p) throwTypeMismatch();
        return p;
    }

    // The raw alternatives, for code that already knows the type.
    const std::string* stringPtr() const { return std::get_if<std::string>(&m_v); }
    // The reference to the object held, looked at without taking another (nullptr when the
    // variant holds no object).
    const std::shared_ptr<Object>* objectPtr() const {
        return std::get_if<std::shared_ptr<Object>>(&m_v);
    }

    // Equality as the run-time's "=" between two values of the same family (texts compare
    // by their bytes, numbers by value); Empty equals "" and 0.
    bool operator==(const Variant& other) const;

private:
    [[noreturn]] static void throwTypeMismatch();
    // Without a room of its own at the end: what holds a variant may put a small member in
    // the bytes that the storage leaves after the kind of value (see Collection).
    [[no_unique_address]] std::variant<std::monostate, NullValue, bool, int16_t, int32_t, Currency,
                                       double, Date, std::string, std::shared_ptr<Object>>
        m_v;
};

}  // namespace korva::platform
