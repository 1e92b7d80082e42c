// The window layer's tree as ATK objects, which the AT-SPI bridge puts on
// the accessibility bus. Every object is made when a screen reader first
// asks for it and names a window of the layer (or an item of a menu, or a
// part of a box the toolkit shows by itself); what it says is read from the
// layer each time, and the layer's changes become ATK's signals.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "a11y_module.h"
#include "winlayer/backend.h"
#include "winlayer/backend_kit.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace {

// The kinds of object in the tree. Window and MenuItem belong to a window of the layer; the three
// popup kinds have no window there, so their keys carry NULLHANDLE and their content comes from
// Tree::popup.
enum class Part { Window, MenuItem, Popup, PopupText, PopupButton };

// The instance structure of the GObject types below. The AtkObject must stay the first member,
// because the same pointer is cast both ways. GObject allocates the memory zeroed and runs no C++
// constructor or destructor, so only plain data may be added here.
struct Node {
  AtkObject parent;
  Part part;
  HWND hwnd;
  int index;  // the menu item, the popup's button
};

struct NodeClass {
  AtkObjectClass parent;
};

using NodeKey = std::tuple<Part, HWND, int>;

// A copy of the box the toolkit shows; kind is -1 while none is open, and that value alone decides
// whether the tree has a popup. An iFocus below 0 means no button has the focus.
struct PopupState {
  int kind = -1;
  std::string szTitle;
  std::string szText;
  std::vector<std::string> buttons;
  int iFocus = -1;
};

struct Tree {
  const KelvoraA11yHost* host = nullptr;
  AtkObject* root = nullptr;
  // Holds one reference to each object, which Forget gives back. An object stays the same for as
  // long as its key is here, so a screen reader keeps meeting the same one.
  std::map<NodeKey, AtkObject*> nodes;
  PopupState popup;
  // focus and active are borrowed from nodes, without a reference of their own; Forget clears them
  // when their object goes.
  AtkObject* focus = nullptr;
  AtkObject* active = nullptr;
  // Also the storage behind the pointers NodeGetName hands out, which therefore last until that
  // object's name changes or the object is forgotten.
  std::map<AtkObject*, std::string> names;  // the names last told, where they follow the text
  std::map<AtkObject*, std::string> texts;  // the texts last told
  std::map<HWND, HWND> menuParents;         // a pull-down shown in a window's place
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

GType NodeType();
GType TextNodeType();
GType WindowNodeType();
GType RootType();

Node* AsNode(gpointer p) { return reinterpret_cast<Node*>(p); }

bool ViewOf(HWND hwnd, WindowView* view) { return WinQueryWindowView(hwnd, view); }

// The layer's main windows are in the task list; other frames are dialogs.
bool IsMainFrame(HWND hwnd) {
  // Asks the task list anew each time, so a frame counts as a main window only once its entry has
  // been added.
  for (const SWCNTRL& entry : WinQuerySwitchList(NULLHANDLE)) {
    if (entry.hwnd == hwnd) return true;
  }
  return false;
}

// A frame's title, from its title bar.
std::string TitleOf(const WindowView& frame) {
  for (HWND hwndChild : frame.children) {
    WindowView child;
    if (ViewOf(hwndChild, &child) && child.szClass == WC_TITLEBAR) return std::string(child.szText);
  }
  return std::string(frame.szText);
}

// Windows a screen reader does not see: the title bar (its text names the
// frame) and the frame's buttons.
bool Exposed(const WindowView& view) {
  return view.szClass != WC_TITLEBAR && view.id != FID_MINMAX;
}

// The children of a node as keys, in the order a screen reader counts them; no object is made
// here. NodeGetNChildren, NodeRefChild and NodeGetIndexInParent all go through this list, so
// count, order and index agree.
std::vector<NodeKey> ChildrenOf(const Node& node) {
  std::vector<NodeKey> keys;
  if (node.part == Part::Popup) {
    keys.emplace_back(Part::PopupText, NULLHANDLE, 0);
    for (int i = 0; i < static_cast<int>(TheTree().popup.buttons.size()); ++i) {
      keys.emplace_back(Part::PopupButton, NULLHANDLE, i);
    }
    return keys;
  }
  if (node.part != Part::Window) return keys;
  WindowView view;
  if (!ViewOf(node.hwnd, &view)) return keys;
  if (view.szClass == WC_MENU) {
    for (int i = 0; i < static_cast<int>(view.menuItems.size()); ++i) {
      // Separators are left out, yet the key keeps the item's index in the menu. With items A,
      // separator, B the keys hold 0 and 2, so B is child 1 with index 2.
      if ((view.menuItems[static_cast<std::size_t>(i)].item.afStyle & MIS_SEPARATOR) == 0) {
        keys.emplace_back(Part::MenuItem, node.hwnd, i);
      }
    }
    return keys;
  }
  for (HWND hwndChild : view.children) {
    WindowView child;
    if (!ViewOf(hwndChild, &child) || !Exposed(child)) continue;
    // The system menu is one item whose pull-down holds the items: the
    // pull-down stands for it.
    if (child.szClass == WC_MENU && child.menuItems.size() == 1 &&
        child.menuItems[0].item.hwndSubMenu != NULLHANDLE) {
      const HWND hwndPullDown = child.menuItems[0].item.hwndSubMenu;
      // Remembered because the layer's own parent of the pull-down need not be this window;
      // ParentObjectOf looks here first, so that the way up matches the way down.
      TheTree().menuParents[hwndPullDown] = node.hwnd;
      keys.emplace_back(Part::Window, hwndPullDown, 0);
      continue;
    }
    keys.emplace_back(Part::Window, hwndChild, 0);
  }
  return keys;
}

// The root's children: the desktop's frames in the layer's order, then the open popup. With two
// frames and a message box, the box has index 2.
std::vector<NodeKey> TopLevels() {
  std::vector<NodeKey> keys;
  WindowView desktop;
  if (ViewOf(HWND_DESKTOP, &desktop)) {
    for (HWND hwnd : desktop.children) {
      WindowView view;
      if (ViewOf(hwnd, &view) && view.szClass == WC_FRAME) keys.emplace_back(Part::Window, hwnd, 0);
    }
  }
  if (TheTree().popup.kind >= 0) keys.emplace_back(Part::Popup, NULLHANDLE, 0);
  return keys;
}

NodeKey KeyOf(const Node& node) { return {node.part, node.hwnd, node.index}; }

AtkObject* ParentObjectOf(const NodeKey& key);

// Finds the object for a key or makes it; this is the one place nodes are created. The result is
// borrowed from the tree, and null when the window no longer exists. Callers that must not create
// an object use Known instead.
AtkObject* ObjectOf(const NodeKey& key) {
  Tree& tree = TheTree();
  if (auto it = tree.nodes.find(key); it != tree.nodes.end()) return it->second;
  const auto [part, hwnd, index] = key;
  GType type = NodeType();
  if (part == Part::PopupText) type = TextNodeType();
  if (part == Part::Popup) type = WindowNodeType();
  // The GObject type fixes which interfaces the object has for life, so it is chosen here from the
  // window's class and role: a live value gets the text interface, a frame the window interface.
  if (part == Part::Window) {
    WindowView view;
    if (!ViewOf(hwnd, &view)) return nullptr;
    if (view.szClass == WC_FRAME) type = WindowNodeType();
    if (view.accessibleRole == AccessibleRole::LiveValue) type = TextNodeType();
  }
  auto* object = static_cast<AtkObject*>(g_object_new(type, nullptr));
  Node* node = AsNode(object);
  // The three fields are what the callbacks read to learn whom they speak for, so they are filled
  // in, and the object is entered in nodes, before anything else can reach it.
  node->part = part;
  node->hwnd = hwnd;
  node->index = index;
  tree.nodes[key] = object;
  atk_object_initialize(object, nullptr);
  return object;
}

// The way up from a key, making the parent's object if it does not exist yet. Popup parts lead to
// the popup, menu items to their menu, and a popup or a window on the desktop to the root; null
// means the window is gone.
AtkObject* ParentObjectOf(const NodeKey& key) {
  const auto [part, hwnd, index] = key;
  if (part == Part::Popup) return TheTree().root;
  if (part == Part::PopupText || part == Part::PopupButton) {
    return ObjectOf({Part::Popup, NULLHANDLE, 0});
  }
  if (part == Part::MenuItem) return ObjectOf({Part::Window, hwnd, 0});
  if (const auto it = TheTree().menuParents.find(hwnd); it != TheTree().menuParents.end()) {
    return ObjectOf({Part::Window, it->second, 0});
  }
  WindowView view;
  if (!ViewOf(hwnd, &view)) return nullptr;
  if (view.hwndParent == HWND_DESKTOP || view.hwndParent == NULLHANDLE) return TheTree().root;
  return ObjectOf({Part::Window, view.hwndParent, 0});
}

// Without the spaces that place a text in its window.
std::string Trimmed(std::string_view sz) {
  // For two spaces, "ab" and one space, first is 2 and the last other character is at 3, so 3 - 2
  // + 1 = 2 characters remain. A text of spaces alone becomes empty.
  const std::size_t first = sz.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(sz.substr(first, sz.find_last_not_of(' ') - first + 1));
}

// The mnemonic is split off while the text is still in the layer's code page, and only the
// remaining label is converted.
std::string Utf8Label(std::string_view sz) { return Utf8FromCp866(SplitMnemonic(sz).szText); }

// --- what a node says ---------------------------------------------------

AtkRole RoleOf(const Node& node) {
  switch (node.part) {
    case Part::MenuItem: {
      return ATK_ROLE_MENU_ITEM;
    }
    case Part::Popup:
      return TheTree().popup.kind == kA11yMessageBox ? ATK_ROLE_ALERT : ATK_ROLE_FRAME;
    case Part::PopupText:
      return TheTree().popup.kind == kA11yMessageBox ? ATK_ROLE_LABEL : ATK_ROLE_DOCUMENT_TEXT;
    case Part::PopupButton:
      return ATK_ROLE_PUSH_BUTTON;
    case Part::Window:
      break;
  }
  // From the general to the particular: frames and menus go by their class, then the role a window
  // declares for itself counts, and only a window with the default role is judged by its kind of
  // control.
  WindowView view;
  if (!ViewOf(node.hwnd, &view)) return ATK_ROLE_INVALID;
  if (view.szClass == WC_FRAME) return IsMainFrame(node.hwnd) ? ATK_ROLE_FRAME : ATK_ROLE_DIALOG;
  if (view.szClass == WC_MENU) return ATK_ROLE_MENU;
  switch (view.accessibleRole) {
    case AccessibleRole::LiveValue:
      return ATK_ROLE_TEXT;
    case AccessibleRole::Toggle:
      return ATK_ROLE_TOGGLE_BUTTON;
    case AccessibleRole::List:
      return ATK_ROLE_LIST;
    case AccessibleRole::ListItem:
      return ATK_ROLE_LIST_ITEM;
    case AccessibleRole::Default:
      break;
  }
  // A window that is no known control is treated like a group box, and both end as a panel.
  switch (ControlKindOf(view).value_or(ControlKind::GroupBox)) {
    case ControlKind::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case ControlKind::Selector:
      return ATK_ROLE_RADIO_BUTTON;
    case ControlKind::Text:
      return ATK_ROLE_LABEL;
    case ControlKind::Icon:
      return ATK_ROLE_ICON;
    case ControlKind::GroupBox:
      break;
  }
  return ATK_ROLE_PANEL;
}

// The first text of a window, or of its client.
std::string FirstLineIn(const WindowView& view) {
  // Goes down only into the client window, not into other children, and passes over texts made of
  // spaces.
  for (HWND hwndChild : view.children) {
    WindowView child;
    if (!ViewOf(hwndChild, &child)) continue;
    if (child.id == FID_CLIENT) {
      if (std::string sz = FirstLineIn(child); !sz.empty()) return sz;
    } else if (ControlKindOf(child) == ControlKind::Text && !Trimmed(child.szText).empty()) {
      return Trimmed(child.szText);
    }
  }
  return {};
}

std::string NameOf(const Node& node) {
  const PopupState& popup = TheTree().popup;
  switch (node.part) {
    case Part::Popup:
      return popup.szTitle;
    case Part::PopupText:
      return popup.kind == kA11yMessageBox ? popup.szText : std::string();
    case Part::PopupButton:
      // A reader may still hold the object of a button that a later box does not have, so the
      // index is checked before use; menu items are checked the same way.
      return node.index < static_cast<int>(popup.buttons.size())
                 ? popup.buttons[static_cast<std::size_t>(node.index)]
                 : std::string();
    case Part::MenuItem: {
      WindowView view;
      if (!ViewOf(node.hwnd, &view) || node.index >= static_cast<int>(view.menuItems.size())) {
        return {};
      }
      return Utf8Label(view.menuItems[static_cast<std::size_t>(node.index)].szText);
    }
    case Part::Window:
      break;
  }
  WindowView view;
  if (!ViewOf(node.hwnd, &view)) return {};
  // A name the window declares for itself wins over its class and its text.
  if (!view.szAccessibleName.empty()) return Utf8FromCp866(view.szAccessibleName);
  if (view.szClass == WC_FRAME) {
    std::string szTitle = Trimmed(TitleOf(view));
    // A dialog without a title bar goes by its first line.
    if (szTitle.empty()) szTitle = FirstLineIn(view);
    return Utf8Label(szTitle);
  }
  if (ControlKindOf(view) == ControlKind::Icon) return {};
  if (view.szClass == WC_MENU) return "System menu";
  // A value is named by what it shows, so that a change of it is read out.
  return Utf8Label(Trimmed(view.szText));
}

// Unlike NameOf it does not split off a mnemonic, so the shown characters stay as they are.
// Objects other than windows and the popup's text give an empty string.
std::string TextOf(const Node& node) {
  if (node.part == Part::PopupText) return TheTree().popup.szText;
  WindowView view;
  if (node.part != Part::Window || !ViewOf(node.hwnd, &view)) return {};
  return Utf8FromCp866(Trimmed(view.szText));
}

// The one test behind the action count, the action name, ActionDo and the focusable state; a role
// added here gains all four, and ActionDo must then be able to handle it.
bool IsActionable(AtkRole role) {
  return role == ATK_ROLE_PUSH_BUTTON || role == ATK_ROLE_RADIO_BUTTON ||
         role == ATK_ROLE_TOGGLE_BUTTON || role == ATK_ROLE_LIST_ITEM || role == ATK_ROLE_MENU_ITEM;
}

// --- AtkObject ------------------------------------------------------------

gpointer nodeParentClass = nullptr;

// Asking for a name also records it as told, so NotifyName later signals only if the name differs
// from what the reader last got.
const gchar* NodeGetName(AtkObject* object) {
  Tree& tree = TheTree();
  std::string& sz = tree.names[object];
  sz = NameOf(*AsNode(object));
  return sz.c_str();
}

const gchar* NodeGetDescription(AtkObject* object) {
  Node* node = AsNode(object);
  WindowView view;
  if (node->part != Part::Window || !ViewOf(node->hwnd, &view)) return nullptr;
  // One buffer for all objects: the pointer returned holds only until the next description is
  // asked for, which is enough for a caller that copies it at once.
  static std::string sz;
  sz = Utf8FromCp866(view.szToolTip);
  return sz.c_str();
}

AtkRole NodeGetRole(AtkObject* object) { return RoleOf(*AsNode(object)); }

AtkObject* NodeGetParent(AtkObject* object) { return ParentObjectOf(KeyOf(*AsNode(object))); }

gint NodeGetNChildren(AtkObject* object) {
  return static_cast<gint>(ChildrenOf(*AsNode(object)).size());
}

// ATK expects a new reference here that the caller gives back, while get_parent returns a borrowed
// pointer; hence the g_object_ref in this function and none in NodeGetParent.
AtkObject* NodeRefChild(AtkObject* object, gint i) {
  const std::vector<NodeKey> keys = ChildrenOf(*AsNode(object));
  if (i < 0 || i >= static_cast<gint>(keys.size())) return nullptr;
  AtkObject* child = ObjectOf(keys[static_cast<std::size_t>(i)]);
  return child != nullptr ? static_cast<AtkObject*>(g_object_ref(child)) : nullptr;
}

gint IndexIn(const std::vector<NodeKey>& keys, const NodeKey& key) {
  const auto it = std::find(keys.begin(), keys.end(), key);
  return it == keys.end() ? -1 : static_cast<gint>(it - keys.begin());
}

// The root is not a Node, so it must be told apart before AsNode is used on the parent. An object
// no longer listed, such as a hidden-away title bar, gets -1.
gint NodeGetIndexInParent(AtkObject* object) {
  const NodeKey key = KeyOf(*AsNode(object));
  AtkObject* parent = ParentObjectOf(key);
  if (parent == nullptr) return -1;
  if (parent == TheTree().root) return IndexIn(TopLevels(), key);
  return IndexIn(ChildrenOf(*AsNode(parent)), key);
}

AtkStateSet* NodeRefStateSet(AtkObject* object) {
  // Starts from the set the parent class makes, a new one that the caller owns, and adds to it;
  // the states are worked out from the layer at each call.
  AtkStateSet* set = ATK_OBJECT_CLASS(nodeParentClass)->ref_state_set(object);
  const Node& node = *AsNode(object);
  const Tree& tree = TheTree();
  const AtkRole role = RoleOf(node);
  bool fEnabled = true;
  bool fShowing = true;
  bool fChecked = false;
  if (node.part == Part::Window) {
    WindowView view;
    // The window is gone while the reader still holds its object: defunct is added and the rest is
    // left out, as there is nothing to read it from.
    if (!ViewOf(node.hwnd, &view)) {
      atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
      return set;
    }
    fEnabled = view.fEnabled;
    fShowing = view.fVisible;
    fChecked = view.usChecked != 0;
    if (view.accessibleRole == AccessibleRole::LiveValue) {
      atk_state_set_add_state(set, ATK_STATE_READ_ONLY);
      atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
      atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    }
  } else if (node.part == Part::MenuItem) {
    WindowView view;
    if (ViewOf(node.hwnd, &view) && node.index < static_cast<int>(view.menuItems.size())) {
      const MENUITEM& item = view.menuItems[static_cast<std::size_t>(node.index)].item;
      const USHORT afAttribute = item.afAttribute;
      // Whoever reads the tree sees the window, so it is not minimized.
      const bool fRestore = (item.afStyle & MIS_SYSCOMMAND) != 0 && item.id == SC_RESTORE;
      fEnabled = (afAttribute & MIA_DISABLED) == 0 && !fRestore;
      fChecked = (afAttribute & MIA_CHECKED) != 0;
    }
  }
  if (fEnabled) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  // For windows this follows fVisible; menu items and popup parts keep the starting value true.
  if (fShowing) {
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
  }
  if (role == ATK_ROLE_RADIO_BUTTON || role == ATK_ROLE_TOGGLE_BUTTON ||
      role == ATK_ROLE_MENU_ITEM) {
    atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (fChecked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
  }
  if (IsActionable(role)) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  if (object == tree.focus) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (object == tree.active) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
  // The button that had the focus when the box came up is reported as the default one.
  if (role == ATK_ROLE_PUSH_BUTTON && node.part == Part::PopupButton &&
      node.index == tree.popup.iFocus) {
    atk_state_set_add_state(set, ATK_STATE_DEFAULT);
  }
  return set;
}

void NodeClassInit(gpointer klass, gpointer) {
  // Runs for the base node type only. The text and window types are registered without a class
  // set-up and inherit these callbacks; running this for them would point nodeParentClass at the
  // node class itself, and NodeRefStateSet would call itself without end.
  nodeParentClass = g_type_class_peek_parent(klass);
  auto* atkClass = ATK_OBJECT_CLASS(klass);
  atkClass->get_name = NodeGetName;
  atkClass->get_description = NodeGetDescription;
  atkClass->get_role = NodeGetRole;
  atkClass->get_parent = NodeGetParent;
  atkClass->get_n_children = NodeGetNChildren;
  atkClass->ref_child = NodeRefChild;
  atkClass->get_index_in_parent = NodeGetIndexInParent;
  atkClass->ref_state_set = NodeRefStateSet;
}

// --- AtkAction: what a click does ------------------------------------------

gboolean PressPopupButton(gpointer data) {
  const Tree& tree = TheTree();
  // Checked again here, because this runs later from the idle queue and the box may have closed
  // since the click was asked for.
  if (tree.host != nullptr && tree.popup.kind >= 0) {
    tree.host->pressPopupButton(GPOINTER_TO_INT(data));
  }
  return G_SOURCE_REMOVE;
}

// Each actionable object has a single action, number 0. TRUE says that the click was handed on,
// not what came of it.
gboolean ActionDo(AtkAction* action, gint i) {
  Node* node = AsNode(action);
  if (i != 0 || !IsActionable(RoleOf(*node))) return FALSE;
  switch (node->part) {
    case Part::Window:
      WinInputClick(node->hwnd);
      return TRUE;
    case Part::MenuItem: {
      WindowView view;
      if (!ViewOf(node->hwnd, &view) || node->index >= static_cast<int>(view.menuItems.size())) {
        return FALSE;
      }
      // The layer wants the item's id, not its place in the menu, so the index is turned into the
      // id from the menu as it is now.
      WinInputMenuItem(node->hwnd, view.menuItems[static_cast<std::size_t>(node->index)].item.id);
      return TRUE;
    }
    case Part::PopupButton:
      // The box closes in the toolkit's loop, after the answer went out.
      g_idle_add(PressPopupButton, GINT_TO_POINTER(node->index));
      return TRUE;
    default:
      return FALSE;
  }
}

gint ActionGetNActions(AtkAction* action) { return IsActionable(RoleOf(*AsNode(action))) ? 1 : 0; }

const gchar* ActionGetName(AtkAction* action, gint i) {
  return i == 0 && IsActionable(RoleOf(*AsNode(action))) ? "click" : nullptr;
}

void ActionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = ActionDo;
  action->get_n_actions = ActionGetNActions;
  action->get_name = ActionGetName;
}

// --- AtkComponent: where it is on the screen -------------------------------

void ComponentGetExtents(AtkComponent* component, gint* px, gint* py, gint* pcx, gint* pcy,
                         AtkCoordType coordType) {
  *px = *py = *pcx = *pcy = -1;
  // Menu items and popup parts keep the -1 set above, as only windows of the layer have a
  // rectangle to give.
  const Node& node = *AsNode(component);
  if (node.part != Part::Window) return;
  WindowView view;
  WindowView desktop;
  if (!ViewOf(node.hwnd, &view) || !ViewOf(HWND_DESKTOP, &desktop)) return;
  // ATK counts y downwards from the top. On a desktop 768 high, a window from 100 up to 300 gets y
  // = 768 - 300 = 468 and the height 300 - 100 = 200.
  const RECTL rcl = WinRectInAncestor(view, HWND_DESKTOP);
  // The layer counts from the bottom of the screen.
  *px = static_cast<gint>(rcl.xLeft);
  *py = static_cast<gint>(desktop.rcl.yTop - rcl.yTop);
  *pcx = static_cast<gint>(rcl.xRight - rcl.xLeft);
  *pcy = static_cast<gint>(rcl.yTop - rcl.yBottom);
  // Relative to the top-level window instead of the screen. If that window's top is at 500, its y
  // is 768 - 500 = 268, and the 468 from above becomes 200.
  if (coordType == ATK_XY_WINDOW) {
    WindowView top = view;
    // The work is in the condition: each ViewOf replaces top by its parent's view, until top is a
    // window directly on the desktop or the parent cannot be read.
    while (top.hwndParent != HWND_DESKTOP && top.hwndParent != NULLHANDLE &&
           ViewOf(top.hwndParent, &top)) {
    }
    const RECTL rclTop = WinRectInAncestor(top, HWND_DESKTOP);
    *px -= static_cast<gint>(rclTop.xLeft);
    *py -= static_cast<gint>(desktop.rcl.yTop - rclTop.yTop);
  }
}

void ComponentInit(gpointer iface, gpointer) {
  static_cast<AtkComponentIface*>(iface)->get_extents = ComponentGetExtents;
}

// --- AtkText: the value and the boxes' texts ------------------------------

gchar* TextGetText(AtkText* text, gint start, gint end) {
  // Offsets in this interface count characters, not bytes, hence the UTF-8 functions throughout. A
  // negative end means the end of the text: for "12.5", 0 and -1 give all four characters. The
  // caller frees the returned string.
  const std::string sz = TextOf(*AsNode(text));
  const glong n = g_utf8_strlen(sz.c_str(), -1);
  if (end < 0 || end > n) end = static_cast<gint>(n);
  if (start < 0) start = 0;
  if (start > end) start = end;
  return g_utf8_substring(sz.c_str(), start, end);
}

gint TextGetCharacterCount(AtkText* text) {
  return static_cast<gint>(g_utf8_strlen(TextOf(*AsNode(text)).c_str(), -1));
}

// No caret is kept for these texts, so the offset is fixed at the start.
gint TextGetCaretOffset(AtkText*) { return 0; }

gunichar TextGetCharacterAtOffset(AtkText* text, gint offset) {
  const std::string sz = TextOf(*AsNode(text));
  if (offset < 0 || offset >= g_utf8_strlen(sz.c_str(), -1)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(sz.c_str(), offset));
}

// The texts are single lines or short pages: a character is a character,
// anything longer is the line the offset is on.
gchar* TextGetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity,
                             gint* pstart, gint* pend) {
  const std::string sz = TextOf(*AsNode(text));
  const auto n = static_cast<gint>(g_utf8_strlen(sz.c_str(), -1));
  // An offset outside the text is moved to its nearest end, so the walks below stay inside the
  // string and an empty text gives the empty range 0 to 0.
  offset = std::clamp(offset, 0, n);
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    *pstart = offset;
    *pend = std::min(offset + 1, n);
    return g_utf8_substring(sz.c_str(), *pstart, *pend);
  }
  // The line is found by walking both ways to a line end. In "ab", line end, "cd", offset 4 gives
  // 3 to 5, and offset 1 gives 0 to 3.
  gint start = offset;
  gint end = offset;
  const gchar* base = sz.c_str();
  while (start > 0 && g_utf8_get_char(g_utf8_offset_to_pointer(base, start - 1)) != '\n') --start;
  while (end < n && g_utf8_get_char(g_utf8_offset_to_pointer(base, end)) != '\n') ++end;
  // The line end belongs to the line before it, so a reader that goes on from the returned end
  // starts exactly on the next line.
  if (end < n) ++end;
  *pstart = start;
  *pend = end;
  return g_utf8_substring(base, start, end);
}

// The older form of the same question: its boundaries are reduced to a character or a line and
// answered by TextGetStringAtOffset.
gchar* TextGetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* pstart,
                           gint* pend) {
  return TextGetStringAtOffset(
      text, offset,
      boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR : ATK_TEXT_GRANULARITY_LINE,
      pstart, pend);
}

void TextInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = TextGetText;
  text->get_character_count = TextGetCharacterCount;
  text->get_caret_offset = TextGetCaretOffset;
  text->get_character_at_offset = TextGetCharacterAtOffset;
  text->get_string_at_offset = TextGetStringAtOffset;
  text->get_text_at_offset = TextGetTextAtOffset;
}

// The window interface needs no functions here; objects take it on so that UpdateFocus can emit
// its "activate" and "deactivate" signals on them.
void WindowIfaceInit(gpointer, gpointer) {}

// --- the application ------------------------------------------------------

const gchar* RootGetName(AtkObject*) { return "Kelvora"; }
AtkRole RootGetRole(AtkObject*) { return ATK_ROLE_APPLICATION; }
gint RootGetNChildren(AtkObject*) { return static_cast<gint>(TopLevels().size()); }
AtkObject* RootRefChild(AtkObject*, gint i) {
  const std::vector<NodeKey> keys = TopLevels();
  if (i < 0 || i >= static_cast<gint>(keys.size())) return nullptr;
  AtkObject* child = ObjectOf(keys[static_cast<std::size_t>(i)]);
  return child != nullptr ? static_cast<AtkObject*>(g_object_ref(child)) : nullptr;
}

void RootClassInit(gpointer klass, gpointer) {
  auto* atkClass = ATK_OBJECT_CLASS(klass);
  atkClass->get_name = RootGetName;
  atkClass->get_role = RootGetRole;
  atkClass->get_n_children = RootGetNChildren;
  atkClass->ref_child = RootRefChild;
}

// --- the types ------------------------------------------------------------

// A node type: its parent, its class set-up and the interfaces it adds.
struct Interface {
  GType type;
  GInterfaceInitFunc init;
};
// The sizes of Node and NodeClass are the same for the whole family, so derived types must not add
// fields of their own. A null classInit leaves the parent's callbacks in force.
GType RegisterNodeType(GType parent, const char* szName, GClassInitFunc classInit,
                       std::initializer_list<Interface> interfaces) {
  const GType type = g_type_register_static_simple(parent, szName, sizeof(NodeClass), classInit,
                                                   sizeof(Node), nullptr, GTypeFlags{});
  for (const Interface& iface : interfaces) {
    const GInterfaceInfo info{iface.init, nullptr, nullptr};
    g_type_add_interface_static(type, iface.type, &info);
  }
  return type;
}

GType NodeType() {
  static const GType type =
      RegisterNodeType(ATK_TYPE_OBJECT, "KelvoraAccessible", NodeClassInit,
                       {{ATK_TYPE_ACTION, ActionInit}, {ATK_TYPE_COMPONENT, ComponentInit}});
  return type;
}

GType TextNodeType() {
  // The static makes sure the name is registered a single time, and the call to NodeType registers
  // the parent before the type derived from it.
  static const GType type =
      RegisterNodeType(NodeType(), "KelvoraAccessibleText", nullptr, {{ATK_TYPE_TEXT, TextInit}});
  return type;
}

GType WindowNodeType() {
  static const GType type = RegisterNodeType(NodeType(), "KelvoraAccessibleWindow", nullptr,
                                             {{ATK_TYPE_WINDOW, WindowIfaceInit}});
  return type;
}

GType RootType() {
  static GType type = 0;
  if (type == 0) {
    type = g_type_register_static_simple(ATK_TYPE_OBJECT, "KelvoraAccessibleApplication",
                                         sizeof(AtkObjectClass), RootClassInit, sizeof(AtkObject),
                                         nullptr, GTypeFlags{});
  }
  return type;
}

// --- AtkUtil: the root and the bridge's event hooks -----------------------

AtkObject* UtilGetRoot() { return TheTree().root; }
const gchar* UtilGetToolkitName() { return "Kelvora"; }
const gchar* UtilGetToolkitVersion() { return "1.0"; }

// Both numbers are needed to take a hook off again, while the bridge holds only the single id that
// is the key in Listeners.
struct Listener {
  guint signalId;
  gulong hookId;
};
std::map<guint, Listener>& Listeners() {
  static std::map<guint, Listener> listeners;
  return listeners;
}

// "Toolkit:Type:signal[:detail]", as the bridge names the events it wants.
guint UtilAddGlobalEventListener(GSignalEmissionHook listener, const gchar* szEventType) {
  gchar** parts = g_strsplit(szEventType, ":", 4);
  guint id = 0;
  // "Atk:AtkText:text-insert" splits into three parts, of which the second is the type and the
  // third the signal. Names with fewer parts, unknown types and unknown signals leave id at 0,
  // which stands for nothing added.
  if (g_strv_length(parts) >= 3) {
    const GType type = g_type_from_name(parts[1]);
    if (type != 0) {
      // A type's signals exist only once its class or interface has been initialized, so the
      // reference is taken before the signal is looked up; without it the lookup could find
      // nothing.
      gpointer ref =
          G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : g_type_class_ref(type);
      const guint signalId = g_signal_lookup(parts[2], type);
      if (signalId != 0) {
        const GQuark detail = parts[3] != nullptr ? g_quark_from_string(parts[3]) : 0;
        const gulong hookId =
            g_signal_add_emission_hook(signalId, detail, listener, nullptr, nullptr);
        static guint next = 0;
        id = ++next;
        Listeners()[id] = {signalId, hookId};
      }
      (void)ref;  // the type stays for the program's life
    }
  }
  g_strfreev(parts);
  return id;
}

void UtilRemoveGlobalEventListener(guint id) {
  // An id that was not handed out, including the 0 of a failed registration, is ignored.
  auto it = Listeners().find(id);
  if (it == Listeners().end()) return;
  g_signal_remove_emission_hook(it->second.signalId, it->second.hookId);
  Listeners().erase(it);
}

// --- the layer's changes as signals ---------------------------------------

AtkObject* Known(const NodeKey& key) {
  const auto it = TheTree().nodes.find(key);
  return it == TheTree().nodes.end() ? nullptr : it->second;
}

// Compares with the name last told, where one not yet asked for counts as empty, and stores the
// new name before the signal, so that a listener asking during the signal finds the two in step.
void NotifyName(AtkObject* object) {
  Tree& tree = TheTree();
  const std::string szOld = tree.names.count(object) != 0 ? tree.names[object] : std::string();
  const std::string szNew = NameOf(*AsNode(object));
  if (szNew == szOld) return;
  tree.names[object] = szNew;
  g_object_notify(G_OBJECT(object), "accessible-name");
}

// Tells a change as the removal of the whole old text and the insertion of the whole new one: "12"
// to "123" gives a removal at 0 of 2 characters, then an insertion at 0 of 3. An empty side is not
// signalled.
void NotifyText(AtkObject* object) {
  Tree& tree = TheTree();
  const std::string szNew = TextOf(*AsNode(object));
  std::string& szOld = tree.texts[object];
  if (szNew == szOld) return;
  const auto nOld = static_cast<gint>(g_utf8_strlen(szOld.c_str(), -1));
  const auto nNew = static_cast<gint>(g_utf8_strlen(szNew.c_str(), -1));
  // Must come before szOld is overwritten, as the signal carries the old text.
  if (nOld > 0) g_signal_emit_by_name(object, "text-remove", 0, nOld, szOld.c_str());
  szOld = szNew;
  if (nNew > 0) g_signal_emit_by_name(object, "text-insert", 0, nNew, szNew.c_str());
}

// The first window below hwnd that is a live value.
HWND LiveValueIn(HWND hwnd) {
  WindowView view;
  if (!ViewOf(hwnd, &view)) return NULLHANDLE;
  // A hidden value does not count itself, but the search still goes on among its children.
  if (view.accessibleRole == AccessibleRole::LiveValue && view.fVisible) return hwnd;
  for (HWND hwndChild : view.children) {
    if (HWND found = LiveValueIn(hwndChild)) return found;
  }
  return NULLHANDLE;
}

// Where the screen reader's focus is: the box the toolkit shows, else the
// control with the layer's focus, else the active window's value, else the
// active window.
void UpdateFocus() {
  // Works out afresh who should be active and focused, and signals only the differences, so it can
  // be called after any change at little cost. An active window that is hidden leaves both at
  // null.
  Tree& tree = TheTree();
  AtkObject* active = nullptr;
  AtkObject* focus = nullptr;
  if (tree.popup.kind >= 0) {
    active = ObjectOf({Part::Popup, NULLHANDLE, 0});
    focus = tree.popup.iFocus >= 0 ? ObjectOf({Part::PopupButton, NULLHANDLE, tree.popup.iFocus})
                                   : ObjectOf({Part::PopupText, NULLHANDLE, 0});
  } else if (const HWND hwndActive = WinQueryActiveWindow(HWND_DESKTOP)) {
    WindowView view;
    if (ViewOf(hwndActive, &view) && view.fVisible) {
      active = ObjectOf({Part::Window, hwndActive, 0});
      const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
      WindowView focusView;
      // The layer's focus counts only when it is on a control; on a frame or client window the
      // reader is led to the value instead.
      if (hwndFocus != NULLHANDLE && ViewOf(hwndFocus, &focusView) &&
          ControlKindOf(focusView).has_value()) {
        focus = ObjectOf({Part::Window, hwndFocus, 0});
      } else if (const HWND hwndValue = LiveValueIn(hwndActive)) {
        focus = ObjectOf({Part::Window, hwndValue, 0});
      } else {
        focus = active;
      }
    }
  }
  if (active != tree.active) {
    AtkObject* old = tree.active;
    // Stored before the signals go out, so that a listener asking for states meanwhile gets the
    // new ones from NodeRefStateSet. The old window is told first, so two are not announced as
    // active at once.
    tree.active = active;
    if (old != nullptr) {
      atk_object_notify_state_change(old, ATK_STATE_ACTIVE, FALSE);
      g_signal_emit_by_name(old, "deactivate");
    }
    if (active != nullptr) {
      atk_object_notify_state_change(active, ATK_STATE_ACTIVE, TRUE);
      g_signal_emit_by_name(active, "activate");
    }
  }
  if (focus != tree.focus) {
    AtkObject* old = tree.focus;
    tree.focus = focus;
    if (old != nullptr) atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
    if (focus != nullptr) {
      // The value is read as it is when it takes the focus.
      tree.names[focus] = NameOf(*AsNode(focus));
      atk_object_notify_state_change(focus, ATK_STATE_FOCUSED, TRUE);
    }
  }
}

// Announces a new window under its parent, but only if the parent has an object or is the root;
// otherwise the reader will find the child when it first lists the parent.
void EmitChildAdded(const NodeKey& key) {
  AtkObject* parent = nullptr;
  gint index = -1;
  const auto [part, hwnd, unused] = key;
  WindowView view;
  if (!ViewOf(hwnd, &view)) return;
  if (view.hwndParent == HWND_DESKTOP || view.hwndParent == NULLHANDLE) {
    parent = TheTree().root;
    index = IndexIn(TopLevels(), key);
  } else {
    parent = Known({Part::Window, view.hwndParent, 0});
    if (parent == nullptr) return;  // nobody has seen the parent yet
    index = IndexIn(ChildrenOf(*AsNode(parent)), key);
  }
  // The window is not among the listed children, for example a title bar or a desktop window that
  // is no frame, so no object is made for it.
  if (index < 0) return;
  AtkObject* child = ObjectOf(key);
  if (child != nullptr) g_signal_emit_by_name(parent, "children-changed::add", index, child);
}

// The caller has already taken the object out of nodes. The borrowed pointers are cleared first,
// so that UpdateFocus does not signal on a dead object; the unref comes last, and the object lives
// on only while a reader holds a reference.
void Forget(AtkObject* object) {
  Tree& tree = TheTree();
  if (tree.focus == object) tree.focus = nullptr;
  if (tree.active == object) tree.active = nullptr;
  tree.names.erase(object);
  tree.texts.erase(object);
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  g_object_unref(object);
}

void OnWindowCreated(HWND hwnd) {
  EmitChildAdded({Part::Window, hwnd, 0});
  UpdateFocus();
}

void OnWindowDestroyed(HWND hwnd) {
  Tree& tree = TheTree();
  // Clears the window's own object and those of its menu items, which share its handle. The
  // popup's parts are left out by kind, as OnPopupClosed looks after them.
  for (auto it = tree.nodes.begin(); it != tree.nodes.end();) {
    const auto [part, hwndNode, index] = it->first;
    if (hwndNode != hwnd || part == Part::Popup || part == Part::PopupText ||
        part == Part::PopupButton) {
      ++it;
      continue;
    }
    AtkObject* object = it->second;
    // Taken out of the map before the signals, so lookups made meanwhile no longer find it; erase
    // also gives the next valid position for the loop.
    it = tree.nodes.erase(it);
    if (part == Part::Window) {
      AtkObject* parent = atk_object_get_parent(object);
      if (parent != nullptr) g_signal_emit_by_name(parent, "children-changed::remove", -1, object);
    }
    Forget(object);
  }
  UpdateFocus();
}

void OnWindowChanged(HWND hwnd, unsigned what) {
  AtkObject* object = Known({Part::Window, hwnd, 0});
  WindowView view;
  if (!ViewOf(hwnd, &view)) return;
  switch (static_cast<WindowChange>(what)) {
    case WindowChange::Text:
      if (object != nullptr) {
        // Only a live value has the text interface and its signals; other windows tell a change of
        // text through their name alone.
        if (view.accessibleRole == AccessibleRole::LiveValue) NotifyText(object);
        NotifyName(object);
      }
      // A title bar has no place in the tree, so its change is told as a new name of the frame it
      // belongs to.
      if (view.szClass == WC_TITLEBAR) {
        if (AtkObject* frame = Known({Part::Window, view.hwndParent, 0})) NotifyName(frame);
      }
      break;
    case WindowChange::Enabled:
      if (object != nullptr) {
        atk_object_notify_state_change(object, ATK_STATE_ENABLED, view.fEnabled);
        atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, view.fEnabled);
      }
      break;
    case WindowChange::Checked:
      if (object != nullptr) {
        atk_object_notify_state_change(object, ATK_STATE_CHECKED, view.usChecked != 0);
      }
      break;
    case WindowChange::Visible:
      if (object != nullptr) {
        atk_object_notify_state_change(object, ATK_STATE_VISIBLE, view.fVisible);
        atk_object_notify_state_change(object, ATK_STATE_SHOWING, view.fVisible);
      }
      break;
    case WindowChange::Items:
      // Items are told apart by their index alone, and the message does not say which one changed,
      // so each item that has an object is gone through.
      for (int i = 0; i < static_cast<int>(view.menuItems.size()); ++i) {
        if (AtkObject* item = Known({Part::MenuItem, hwnd, i})) {
          const USHORT af = view.menuItems[static_cast<std::size_t>(i)].item.afAttribute;
          atk_object_notify_state_change(item, ATK_STATE_CHECKED, (af & MIA_CHECKED) != 0);
          atk_object_notify_state_change(item, ATK_STATE_ENABLED, (af & MIA_DISABLED) == 0);
          NotifyName(item);
        }
      }
      break;
    default:
      break;
  }
  // Run after each kind of change, since hiding a window, for one, can move the reader's focus
  // elsewhere.
  UpdateFocus();
}

// The help page as a reader takes it: the text without its tags, a line
// where a paragraph, heading, item or break ends.
std::string PlainTextOfHtml(std::string_view szHtml) {
  // One pass over the page: "<h1>Keys</h1><p>A &amp; B</p>" becomes "Keys", a line end, "A & B"
  // and a line end.
  std::string out;
  for (std::size_t i = 0; i < szHtml.size(); ++i) {
    const char ch = szHtml[i];
    if (ch == '<') {
      const std::size_t end = szHtml.find('>', i);
      // A tag that is not closed ends the text here; what was gathered so far is returned.
      if (end == std::string_view::npos) break;
      std::string tag(szHtml.substr(i + 1, end - i - 1));
      for (char& c : tag) c = static_cast<char>(g_ascii_tolower(c));
      // Only the start of the tag is compared, so attributes or a closing slash, as in "br/", make
      // no difference.
      if (tag.starts_with("/p") || tag.starts_with("br") || tag.starts_with("/h") ||
          tag.starts_with("li") || tag.starts_with("/tr") || tag.starts_with("/pre")) {
        // Keeps the page free of empty lines: nothing is added at the very start or straight after
        // another line end.
        if (!out.empty() && out.back() != '\n') out += '\n';
      }
      i = end;
    } else if (ch == '&') {
      static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
          {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
      bool fFound = false;
      for (const auto& [entity, text] : kEntities) {
        if (szHtml.substr(i).starts_with(entity)) {
          out += text;
          // One less than the entity's length, because the loop adds one more: for "&lt;" i moves
          // by 3 and then by 1. An entity not in the table is copied as it stands.
          i += entity.size() - 1;
          fFound = true;
          break;
        }
      }
      if (!fFound) out += ch;
    } else if (ch == '\n' || ch == '\r' || ch == '\t') {
      // Line ends and tabs in the source are mere spacing in HTML, so each turns into a space, or
      // into nothing after a space or line end.
      if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    } else {
      out += ch;
    }
  }
  return out;
}

void OnPopupShown(const KelvoraA11yPopup* shown) {
  Tree& tree = TheTree();
  std::string szText = shown->szText != nullptr ? shown->szText : "";
  if (shown->kind == kA11yHelpWindow) szText = PlainTextOfHtml(szText);
  if (tree.popup.kind >= 0) {
    // A new page in the same window: its text changed.
    tree.popup.szText = szText;
    if (AtkObject* text = Known({Part::PopupText, NULLHANDLE, 0})) NotifyText(text);
    return;
  }
  // Filled in before the signal below, because TopLevels lists the popup only from kind 0 upwards
  // and the new object's name and role are read from here. The texts are copied, so the caller's
  // pointers need not outlive the call.
  tree.popup.kind = shown->kind;
  tree.popup.szTitle = shown->szTitle != nullptr ? shown->szTitle : "";
  tree.popup.szText = szText;
  tree.popup.buttons.assign(shown->buttons, shown->buttons + shown->nButtons);
  tree.popup.iFocus = shown->iFocus;
  const NodeKey key{Part::Popup, NULLHANDLE, 0};
  g_signal_emit_by_name(tree.root, "children-changed::add", IndexIn(TopLevels(), key),
                        ObjectOf(key));
  UpdateFocus();
}

void OnPopupClosed(int kind) {
  Tree& tree = TheTree();
  // A close for a kind that is not the one shown is ignored, so it cannot take down the other box.
  if (tree.popup.kind != kind) return;
  // Set first, so that while the signals below go out the root no longer lists the popup. The
  // final UpdateFocus then falls back to the layer's active window.
  tree.popup.kind = -1;
  for (auto it = tree.nodes.begin(); it != tree.nodes.end();) {
    const Part part = std::get<0>(it->first);
    if (part != Part::Popup && part != Part::PopupText && part != Part::PopupButton) {
      ++it;
      continue;
    }
    AtkObject* object = it->second;
    it = tree.nodes.erase(it);
    if (part == Part::Popup)
      g_signal_emit_by_name(tree.root, "children-changed::remove", -1, object);
    Forget(object);
  }
  UpdateFocus();
}

int Prepare(pollfd* fds, int nMax, int* pmsTimeout) {
  GMainContext* context = g_main_context_default();
  // Another thread is running the context: offer no descriptors and have the toolkit come back in
  // 10 milliseconds.
  if (!g_main_context_acquire(context)) {
    *pmsTimeout = 10;
    return 0;
  }
  // What was dispatched may have posted messages to the layer: the toolkit
  // must not wait before the layer has handled them.
  bool fDispatched = false;
  // Handles what is ready without blocking, at most 100 rounds, so a busy bus cannot keep the
  // toolkit from its own work.
  for (int i = 0; i < 100 && g_main_context_iteration(context, FALSE); ++i) fDispatched = true;
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  GPollFD polls[32];
  gint msTimeout = -1;
  // The query returns how many descriptors it would need, which may be more than the 32 it was
  // given room for, so the count is cut to what polls really holds.
  const gint n = std::min(g_main_context_query(context, priority, &msTimeout, polls, 32), 32);
  for (gint i = 0; i < n; ++i) polls[i].revents = 0;
  // Nothing has been polled yet, so with revents at 0 only sources that are ready without a
  // descriptor, such as expired timers, are dispatched here. The descriptors themselves are left
  // for the toolkit to wait on.
  if (g_main_context_check(context, priority, polls, n)) {
    g_main_context_dispatch(context);
    fDispatched = true;
  }
  g_main_context_release(context);
  int count = 0;
  for (gint i = 0; i < n && count < nMax; ++i) {
    fds[count].fd = polls[i].fd;
    fds[count].events = static_cast<short>(polls[i].events);
    fds[count].revents = 0;
    ++count;
  }
  *pmsTimeout = fDispatched ? 0 : msTimeout;
  return count;
}

}  // namespace

extern "C" const KelvoraA11yModule* KelvoraA11yModuleStart(const KelvoraA11yHost* host) {
  static const KelvoraA11yModule module{OnWindowCreated, OnWindowDestroyed, OnWindowChanged,
                                        OnPopupShown,    OnPopupClosed,     Prepare};
  Tree& tree = TheTree();
  if (tree.root != nullptr) return &module;
  tree.host = host;
  // The hooks and the root must be in place before atk_bridge_adaptor_init, as the bridge asks ATK
  // for them. The class reference is kept for good, so the changed functions stay in force.
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = UtilGetRoot;
  util->get_toolkit_name = UtilGetToolkitName;
  util->get_toolkit_version = UtilGetToolkitVersion;
  util->add_global_event_listener = UtilAddGlobalEventListener;
  util->remove_global_event_listener = UtilRemoveGlobalEventListener;
  tree.root = static_cast<AtkObject*>(g_object_new(RootType(), nullptr));
  atk_object_initialize(tree.root, nullptr);
  // Registered before the bridge asks for them.
  NodeType();
  TextNodeType();
  WindowNodeType();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return nullptr;
  // Windows may already be open when the module is loaded, so the active one and the focus are
  // announced at once rather than at the next change.
  UpdateFocus();
  return &module;
}
