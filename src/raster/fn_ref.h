// A non-owning reference to something callable: the plot and span functions the steppers and
// fills are handed. It never allocates, so a stepper can be given a plain function such as an
// ink's dot routine or a small lambda that captures what it draws into, at the cost of one
// indirect call per pixel or span.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kx {

template <class Signature>
class FnRef;

template <class R, class... Args>
class FnRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FnRef> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    FnRef(F&& f) noexcept {  // NOLINT: implicit on purpose, callers pass functions directly
        using Target = std::remove_reference_t<F>;
        using Plain = std::remove_cv_t<Target>;
        if constexpr (std::is_function_v<Target>) {
            store_function(&f);
        } else if constexpr (std::is_pointer_v<Plain> &&
                             std::is_function_v<std::remove_pointer_t<Plain>>) {
            // A function pointer is kept by value, so a reference made from `&f` outlives it.
            store_function(static_cast<Plain>(f));
        } else {
            target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
            call_ = [](Storage s, Args... args) -> R {
                return std::invoke(*static_cast<Target*>(s.object), std::forward<Args>(args)...);
            };
        }
    }

    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

private:
    template <class Function>
    void store_function(Function* function) {
        target_.function = reinterpret_cast<void (*)()>(function);
        call_ = [](Storage s, Args... args) -> R {
            return std::invoke(reinterpret_cast<Function*>(s.function),
                               std::forward<Args>(args)...);
        };
    }

    union Storage {
        void* object;
        void (*function)();
    };
    Storage target_{};
    R (*call_)(Storage, Args...) = nullptr;
};

// Steppers call plot(x, y) for each pixel they visit and span(y, x_left, x_right) for each
// horizontal run, both ends included.
using PlotFn = FnRef<void(int x, int y)>;
using SpanFn = FnRef<void(int y, int x_left, int x_right)>;

}  // namespace kx
