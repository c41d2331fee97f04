#pragma once
// Field and operation lists for a type's `describe`: each registered name is the
// C++ identifier itself, so a member is spelled once and a renamed member fails
// to compile instead of silently leaving its old name behind.
//
//     static void describe(TypeBuilder<thirdpe>& t) {
//         CROC_FIELDS(t, mobile, swim, civls);   // t.field("mobile", &thirdpe::mobile) ... in this order
//         CROC_CLASS_FIELDS(t, th, win1);        // t.classField("th", &thirdpe::th) ...
//         CROC_OPS(t, posste, bitef);            // t.op("posste", &thirdpe::posste) ...
//     }
//
// Each list is one expression over the builder, so the plain calls chain on to it
// where a registered name is not an identifier or differs from the member's:
//
//     CROC_FIELDS(t, control).field("pressEnabled", &TouchButton::pressEnabled_);

#include <type_traits>

#include "engine/scene/type_builder.hpp"

namespace croc::reflect {

template <class Builder>
struct BuiltType;
template <class T>
struct BuiltType<TypeBuilder<T>> {
    using type = T;
};
// The type a TypeBuilder (or a reference to one) describes.
template <class Builder>
using BuiltTypeOf = typename BuiltType<std::remove_cvref_t<Builder>>::type;

}  // namespace croc::reflect

#define CROC_FIELDS(builder, ...) (builder) CROC_REFLECT_EACH(CROC_REFLECT_FIELD, builder, __VA_ARGS__)
#define CROC_CLASS_FIELDS(builder, ...) \
    (builder) CROC_REFLECT_EACH(CROC_REFLECT_CLASS_FIELD, builder, __VA_ARGS__)
#define CROC_OPS(builder, ...) (builder) CROC_REFLECT_EACH(CROC_REFLECT_OP, builder, __VA_ARGS__)

// One call per listed name.
#define CROC_REFLECT_FIELD(builder, name) \
    .field(#name, &::croc::reflect::BuiltTypeOf<decltype(builder)>::name)
#define CROC_REFLECT_CLASS_FIELD(builder, name) \
    .classField(#name, &::croc::reflect::BuiltTypeOf<decltype(builder)>::name)
#define CROC_REFLECT_OP(builder, name) .op(#name, &::croc::reflect::BuiltTypeOf<decltype(builder)>::name)

// CROC_REFLECT_EACH(m, b, x, y, z) is m(b, x) m(b, y) m(b, z): each step defers the
// next one, and the rescans of CROC_REFLECT_EXPAND (4^4 = 256) run them.
#define CROC_REFLECT_EACH(macro, builder, ...) \
    __VA_OPT__(CROC_REFLECT_EXPAND(CROC_REFLECT_EACH_STEP(macro, builder, __VA_ARGS__)))
#define CROC_REFLECT_EACH_STEP(macro, builder, first, ...) \
    macro(builder, first) __VA_OPT__(CROC_REFLECT_EACH_AGAIN CROC_REFLECT_PARENS(macro, builder, __VA_ARGS__))
#define CROC_REFLECT_EACH_AGAIN() CROC_REFLECT_EACH_STEP
#define CROC_REFLECT_PARENS ()
#define CROC_REFLECT_EXPAND(...) \
    CROC_REFLECT_EXPAND4(CROC_REFLECT_EXPAND4(CROC_REFLECT_EXPAND4(CROC_REFLECT_EXPAND4(__VA_ARGS__))))
#define CROC_REFLECT_EXPAND4(...) \
    CROC_REFLECT_EXPAND3(CROC_REFLECT_EXPAND3(CROC_REFLECT_EXPAND3(CROC_REFLECT_EXPAND3(__VA_ARGS__))))
#define CROC_REFLECT_EXPAND3(...) \
    CROC_REFLECT_EXPAND2(CROC_REFLECT_EXPAND2(CROC_REFLECT_EXPAND2(CROC_REFLECT_EXPAND2(__VA_ARGS__))))
#define CROC_REFLECT_EXPAND2(...) \
    CROC_REFLECT_EXPAND1(CROC_REFLECT_EXPAND1(CROC_REFLECT_EXPAND1(CROC_REFLECT_EXPAND1(__VA_ARGS__))))
#define CROC_REFLECT_EXPAND1(...) __VA_ARGS__
