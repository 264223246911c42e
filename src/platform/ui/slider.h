#pragma once
// The slider between a minimum and a maximum value.
#include "platform/reflect/binding.h"
#include "platform/ui/selectable.h"

namespace sk {

template <class T>
class TypeBuilder;

// A value between minValue and maxValue; onValueChanged runs with the new value (a float)
// when it changes.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Binding onValueChanged;

    float value() const { return value_; }
    void set_value(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void set_normalizedValue(float t);

    void Awake() override { value_ = Constrain(value_); }

    static void Describe(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    float value_ = 0;
};

}  // namespace sk
