/*
 * Checks two rules of TypeRegistry: a derived type may register before its base and still end up
 * with the base's fields, and a name belongs to the first type that takes it. The tests register
 * their own types by direct calls, so the order is under their control.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"

namespace engine {
namespace {

// Keeps the order of AllFields, so comparisons with the result check field order as well as
// content.
std::vector<std::string> FieldNames(const TypeInfo& info) {
    std::vector<std::string> names;
    for (const FieldInfo* field : info.AllFields()) names.push_back(field->name);
    return names;
}

class LateBase : public Serializable {
public:
    virtual ~LateBase() = default;
    int shared = 0;
    int redeclared = 0;
    static void DescribeFields(FieldTable<LateBase>& f) {
        f.Field("shared", &LateBase::shared).Field("redeclared", &LateBase::redeclared);
    }
};
class EarlyDerived : public LateBase {
public:
    int own = 0;
    int again = 0;
    static void DescribeFields(FieldTable<EarlyDerived>& f) {
        // The member again is published under a name LateBase also uses, so the derived entry has
        // to replace the base's one.
        f.Field("own", &EarlyDerived::own).Field("redeclared", &EarlyDerived::again);
    }
};

TEST(TypeRegistryTest, AFieldListBuiltBeforeItsBaseRegisteredGainsTheBaseFields) {
    // Registration runs in static initialisation, in no set order between files.
    TypeRegistry::Register<EarlyDerived, LateBase>("EarlyDerived");
    // The same pointer is read again after the base registers, so the field list must be brought
    // up to date behind it.
    const TypeInfo* derived = TypeRegistry::Find("EarlyDerived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(FieldNames(*derived), (std::vector<std::string>{"own", "redeclared"}));
    TypeRegistry::Register<LateBase>("LateBase");
    // Base fields come first. LateBase offers shared and redeclared, EarlyDerived offers own and
    // redeclared; the base's redeclared drops out, leaving three names instead of four.
    EXPECT_EQ(FieldNames(*derived), (std::vector<std::string>{"shared", "own", "redeclared"}));
}

class FirstHolder : public Serializable {};
class SecondHolder : public Serializable {};

TEST(TypeRegistryTest, ANameRegisteredTwiceFailsNamingBothTypes) {
    TypeRegistry::Register<FirstHolder>("SharedName");
    try {
        TypeRegistry::Register<SecondHolder>("SharedName");
        FAIL() << "the second registration was taken";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'SharedName'"), std::string::npos) << message;
        EXPECT_NE(message.find("FirstHolder"), std::string::npos) << message;
        EXPECT_NE(message.find("SecondHolder"), std::string::npos) << message;
    }
    // The refused registration must leave the first one in place.
    EXPECT_EQ(TypeRegistry::Find("SharedName")->type, std::type_index(typeid(FirstHolder)));
}

}  // namespace
}  // namespace engine
