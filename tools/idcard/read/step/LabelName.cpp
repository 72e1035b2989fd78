/*
 * Reads a label's name attribute and gives it as cleaned UTF-8.
 */
#include "read/step/LabelName.h"

#include <TDataStd_Name.hxx>

#include "part/FileText.h"

namespace idcard {

std::string LabelName(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (label.IsNull() || !label.FindAttribute(TDataStd_Name::GetID(), name)) {
    return "";
  }
  const TCollection_ExtendedString& text = name->Get();
  // Sized in UTF-8 bytes, not characters: an "é" takes two.
  std::string utf8(static_cast<std::size_t>(text.LengthOfCString()), '\0');
  // ToUTF8CString takes its pointer by reference, so it needs a variable.
  Standard_PCharacter out = utf8.data();
  text.ToUTF8CString(out);
  utf8.resize(std::char_traits<char>::length(utf8.c_str()));
  return CleanFileText(utf8);
}

}  // namespace idcard
