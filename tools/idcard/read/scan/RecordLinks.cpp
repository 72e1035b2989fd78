#include "read/scan/RecordLinks.h"

namespace idcard {

long ReferenceOf(const RecordGraph& graph, long entity, std::size_t index,
                 const std::string& type) {
  const std::optional<Record> record = graph.Find(entity);
  if (!record || record->parts.empty()) return 0;
  const Record::Part* part =
      type.empty() ? &record->parts.front() : record->Find(type);
  if (part == nullptr || part->arguments.size() <= index) return 0;
  const RecordValue& value = part->arguments[index];
  return value.kind == RecordValue::Kind::Reference ? value.reference : 0;
}

std::vector<long> RepresentationItems(const RecordGraph& graph,
                                      long representation) {
  std::vector<long> items;
  const std::optional<Record> record = graph.Find(representation);
  if (!record || record->parts.empty()) return items;
  const Record::Part* part = record->Find("REPRESENTATION");
  if (part == nullptr) part = &record->parts.front();
  if (part->arguments.size() < 2 ||
      part->arguments[1].kind != RecordValue::Kind::List)
    return items;
  for (const RecordValue& item : part->arguments[1].items) {
    if (item.kind == RecordValue::Kind::Reference)
      items.push_back(item.reference);
  }
  return items;
}

}  // namespace idcard
