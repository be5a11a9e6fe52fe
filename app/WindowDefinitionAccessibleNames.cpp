/*
 * Two constant tables pair control names with texts in the captions' source language, each marked
 * for the "Window" translation context. accessibleNames exposes the whole name table.
 * accessibleNameOf and accessibleDescriptionOf each search their own table in order and return the
 * text of the first entry whose control matches exactly, or an empty view when none does. The
 * texts come back untranslated: QT_TRANSLATE_NOOP only marks a literal for extraction, so the
 * caller has to translate it in the "Window" context.
 */
#include "app/WindowDefinitionAccessibleNames.h"

#include "app/TranslatableText.h"
#include "editor/ControlNames.h"

namespace qv {
namespace {

namespace n = names;

// Lookups compare whole strings, so each control here must equal the control's name exactly. If a
// control appears twice, only its first entry is ever found.
constexpr AccessibleName kNames[] = {
    {n::画板1, QT_TRANSLATE_NOOP("Window", "素材画板")},
    {n::画板2, QT_TRANSLATE_NOOP("Window", "地图画板")},
    {n::画板3, QT_TRANSLATE_NOOP("Window", "画笔画板")},
    {n::画板4, QT_TRANSLATE_NOOP("Window", "调色画板")},

    {n::按钮打开A, QT_TRANSLATE_NOOP("Window", "载入素材槽A的图片")},
    {n::按钮打开B, QT_TRANSLATE_NOOP("Window", "载入素材槽B的图片")},
    {n::按钮打开C, QT_TRANSLATE_NOOP("Window", "载入素材槽C的图片")},
    {n::按钮打开D, QT_TRANSLATE_NOOP("Window", "载入素材槽D的图片")},
    {n::按钮A, QT_TRANSLATE_NOOP("Window", "选择素材槽A的图片…")},
    {n::按钮B, QT_TRANSLATE_NOOP("Window", "选择素材槽B的图片…")},
    {n::按钮C, QT_TRANSLATE_NOOP("Window", "选择素材槽C的图片…")},
    {n::按钮D, QT_TRANSLATE_NOOP("Window", "选择素材槽D的图片…")},

    {n::按钮画, QT_TRANSLATE_NOOP("Window", "在调色画板上画")},
    {n::按钮取, QT_TRANSLATE_NOOP("Window", "从调色画板取画笔")},

    {n::编辑框素材单位x, QT_TRANSLATE_NOOP("Window", "素材单位宽度")},
    {n::编辑框素材单位y, QT_TRANSLATE_NOOP("Window", "素材单位高度")},
    {n::编辑框1, QT_TRANSLATE_NOOP("Window", "地图宽度")},
    {n::编辑框2, QT_TRANSLATE_NOOP("Window", "地图高度")},
    {n::标签5, QT_TRANSLATE_NOOP("Window", "素材单位的宽乘高")},
    {n::标签2, QT_TRANSLATE_NOOP("Window", "地图的宽乘高")},
};

// Only one control has a description, so accessibleDescriptionOf returns an empty view for every
// other control.
constexpr AccessibleName kDescriptions[] = {
    {n::画板1, QT_TRANSLATE_NOOP("Window",
                                 "拖动左键选取素材作为画笔。图片大于画板时可滚动，每次一个素材单位：鼠标滚轮上下滚动，"
                                 "Shift+滚轮或横向滚轮左右滚动，按住中键拖动也可移动。")},
};

}  // namespace

// The span views a namespace-scope constant array, so it stays valid for the whole run of the
// program.
std::span<const AccessibleName> accessibleNames() { return kNames; }

std::string_view accessibleDescriptionOf(std::string_view control) {
    for (const AccessibleName& entry : kDescriptions)
        if (entry.control == control) return entry.name;
    return {};
}

std::string_view accessibleNameOf(std::string_view control) {
    for (const AccessibleName& entry : kNames)
        if (entry.control == control) return entry.name;
    return {};
}

}  // namespace qv
