#include "resources/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyDispatch, KeyButtonsFindTheirCodesByPosition) {
  struct Button {
    ControlId id;
    KeyCode code;
  };
  const std::vector<Button> buttons = {
      {IDB_KEYFIRST, KEY_MCLR}, {IDB_RCL, KEY_MRCL},    {IDB_MADD, KEY_MADD},
      {IDB_DIGIT0, '0'},        {IDB_DIGIT0 + 9, '9'},  {IDB_DIGIT0 + 10, 'A'},
      {IDB_DIGIT0 + 15, 'F'},   {IDB_POINT, '.'},       {IDB_DIV, '/'},
      {IDB_MUL, '*'},           {IDB_SUB, '-'},         {IDB_ADD, '+'},
      {IDB_SQRT, KEY_SQRT},     {IDB_CE, KEY_CE},       {IDB_EQUALS, '='},
      {IDB_SIGN, KEY_SIGN},     {IDB_XOR, KEY_XOR},     {IDB_OR, KEY_OR},
      {IDB_AND, KEY_AND},       {IDB_KEYLAST, KEY_AND},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE("button " + std::to_string(b.id));
    EXPECT_EQ(KeyCodeTable[b.id - IDB_KEYFIRST], b.code);
    const CalcKey* key = CalcKeyOf(b.id);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->action.op, CalcOp::PressKey);
    EXPECT_EQ(key->action.value, b.code);
  }
  EXPECT_EQ(KeyCodeTable[IDB_KEYLAST - IDB_KEYFIRST + 1], 0);
}

}  // namespace
