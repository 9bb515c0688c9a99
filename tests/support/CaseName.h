#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// The names of the cases of a parameterised table. A case names itself in a `Name` field (`name` in the
// engine's tables); the test of a case is named by it and gtest prints the case as it:
//   INSTANTIATE_TEST_SUITE_P(Group, SomeTest, ::testing::ValuesIn(kCases), TestSupport::CaseName());
// with `using TestSupport::PrintTo;` in the namespace of the case struct, for gtest to find the printer.
namespace TestSupport
{

template <class T>
concept NamedCase = requires(const T& _case)
{
    std::string_view(_case.Name);
}
|| requires(const T& _case)
{
    std::string_view(_case.name);
};

template <NamedCase T> std::string_view NameOf(const T& _case)
{
    if constexpr (requires { std::string_view(_case.Name); })
        return _case.Name;
    else
        return _case.name;
}

template <NamedCase T> void PrintTo(const T& _case, std::ostream* _out)
{
    *_out << NameOf(_case);
}

// The name generator of INSTANTIATE_TEST_SUITE_P: the case's name as it stands.
struct CaseName
{
    template <NamedCase T> std::string operator()(const ::testing::TestParamInfo<T>& _info) const
    {
        return std::string(NameOf(_info.param));
    }
};

} // namespace TestSupport
