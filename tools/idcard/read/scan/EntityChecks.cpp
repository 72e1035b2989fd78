#include "read/scan/EntityChecks.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "read/scan/ScanFindings.h"

namespace idcard {

namespace {

// Attributes through which the reader recurses, and the one type each must
// reach: a placement's point and directions, a vector's direction.
struct TypedAttribute {
  const char* type;
  int index;  // among the record's arguments, from 0
  const char* name;
  const char* target;
};
const TypedAttribute kTypedAttributes[] = {
    {"AXIS2_PLACEMENT_3D", 1, "location", "CARTESIAN_POINT"},
    {"AXIS2_PLACEMENT_3D", 2, "axis", "DIRECTION"},
    {"AXIS2_PLACEMENT_3D", 3, "ref_direction", "DIRECTION"},
    {"AXIS2_PLACEMENT_2D", 1, "location", "CARTESIAN_POINT"},
    {"AXIS2_PLACEMENT_2D", 2, "ref_direction", "DIRECTION"},
    {"AXIS1_PLACEMENT", 1, "location", "CARTESIAN_POINT"},
    {"AXIS1_PLACEMENT", 2, "axis", "DIRECTION"},
    {"VECTOR", 1, "orientation", "DIRECTION"},
    {"LINE", 1, "pnt", "CARTESIAN_POINT"},
    {"LINE", 2, "dir", "VECTOR"},
};

class EntityChecks {
 public:
  EntityChecks(const std::vector<ScannedEntity>& entities,
               const KnownType& knownType, const KnownType& shapeBearing,
               StepScan& scan)
      : myEntities(entities),
        myKnownType(knownType),
        myShapeBearing(shapeBearing),
        myScan(scan) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
      if (!myIndex.emplace(entities[i].number, i).second)
        KeepFinding(scan.damage, Finding(entities[i], "is defined twice"));
    }
  }

  void Run() {
    for (const ScannedEntity& entity : myEntities) {
      Types(entity);
      References(entity);
    }
    Cycles();
  }

 private:
  // An entity's type, or its first part's; empty for a record that failed
  // before its type.
  static std::string TypeOf(const ScannedEntity& entity) {
    return entity.types.empty() ? "" : entity.types.front();
  }

  static ReadFinding Finding(const ScannedEntity& entity,
                             const std::string& what) {
    return {entity.number, TypeOf(entity), what};
  }

  bool Known(const std::string& type) {
    const auto found = myKnown.find(type);
    if (found != myKnown.end()) return found->second;
    return myKnown[type] = myKnownType(type);
  }

  // The reader passes over the types it does not know, and real files
  // hold some of the schema's that it does not; a type one letter away from
  // one it knows is a misspelling: the entity is missing from what is read.
  void Types(const ScannedEntity& entity) {
    for (const std::string& type : entity.types) {
      if (Known(type)) continue;
      const std::string meant = Meant(type);
      if (meant.empty()) continue;
      KeepFinding(myScan.damage,
                  Finding(entity, "is of the type " + type +
                                      ", which the schema does not know (" +
                                      meant + " misspelt?)"));
    }
  }

  // The known type that one letter changed, added or removed makes of type;
  // empty when there is none.
  std::string Meant(const std::string& type) {
    const auto found = myMeant.find(type);
    if (found != myMeant.end()) return found->second;
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    std::string meant;
    for (std::size_t i = 0; i <= type.size() && meant.empty(); ++i) {
      if (i < type.size()) {
        std::string removed = type;
        removed.erase(i, 1);
        if (!removed.empty() && Known(removed)) meant = removed;
      }
      for (const char* c = kLetters; *c != '\0' && meant.empty(); ++c) {
        std::string added = type;
        added.insert(i, 1, *c);
        if (Known(added)) meant = added;
        if (i == type.size() || meant.size()) continue;
        std::string changed = type;
        changed[i] = *c;
        if (changed != type && Known(changed)) meant = changed;
      }
    }
    return myMeant[type] = meant;
  }

  const ScannedEntity* Target(long number) const {
    const auto found = myIndex.find(number);
    return found == myIndex.end() ? nullptr : &myEntities[found->second];
  }

  void References(const ScannedEntity& entity) {
    for (const ScannedEntity::Reference& reference : entity.references) {
      const ScannedEntity* target = Target(reference.target);
      if (target == nullptr) {
        KeepFinding(
            myScan.damage,
            Finding(entity, "refers to #" + std::to_string(reference.target) +
                                ", which the file does not hold"));
        continue;
      }
      if (entity.types.size() != 1) continue;
      for (const TypedAttribute& typed : kTypedAttributes) {
        if (typed.index != reference.argument ||
            entity.types.front() != typed.type)
          continue;
        bool reaches = false;
        for (const std::string& type : target->types)
          reaches = reaches || type == typed.target;
        if (!reaches) {
          KeepFinding(
              myScan.refusals,
              Finding(entity, std::string("its ") + typed.name + " is #" +
                                  std::to_string(target->number) + " " +
                                  TypeOf(*target) + ", not a " + typed.target));
        }
      }
    }
  }

  // Every reference that leads back to where it started. A loop through
  // the shape-bearing entities alone is one the reader would follow without
  // end: refused. Any other (a representation among its own items) the
  // reader reads one level deep, and it bears on nothing measured.
  void Cycles() {
    std::vector<char> shapeBearing(myEntities.size(), 1);
    if (myShapeBearing) {
      for (std::size_t i = 0; i < myEntities.size(); ++i)
        shapeBearing[i] = ShapeBearing(myEntities[i]);
    }
    std::set<std::pair<std::size_t, std::size_t>> refused;
    Walk(shapeBearing, [&](std::size_t from, std::size_t to) {
      refused.insert({from, to});
      KeepFinding(myScan.refusals, Loop(myEntities[from], myEntities[to]));
    });
    if (!myShapeBearing) return;
    Walk(std::vector<char>(myEntities.size(), 1),
         [&](std::size_t from, std::size_t to) {
           if (refused.count({from, to})) return;
           ReadFinding finding = Loop(myEntities[from], myEntities[to]);
           finding.shape = false;
           KeepFinding(myScan.damage, finding);
         });
  }

  // Whether the entity, or one part of it, is of a shape-bearing type.
  bool ShapeBearing(const ScannedEntity& entity) {
    for (const std::string& type : entity.types) {
      const auto found = myBearing.find(type);
      if (found != myBearing.end() ? found->second
                                   : (myBearing[type] = myShapeBearing(type)))
        return true;
    }
    return false;
  }

  // A depth-first walk, that keeps its own stack, of the entities in takes
  // part and the references between them; back gets each reference that
  // leads back to one on the walk's way.
  template <typename Back>
  void Walk(const std::vector<char>& in, const Back& back) const {
    enum Colour : char { kWhite, kGrey, kBlack };
    std::vector<char> colour(myEntities.size(), kWhite);
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    for (std::size_t root = 0; root < myEntities.size(); ++root) {
      if (!in[root] || colour[root] != kWhite) continue;
      stack.push_back({root, 0});
      colour[root] = kGrey;
      while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const std::vector<ScannedEntity::Reference>& refs =
            myEntities[node].references;
        if (next == refs.size()) {
          colour[node] = kBlack;
          stack.pop_back();
          continue;
        }
        const auto found = myIndex.find(refs[next++].target);
        if (found == myIndex.end() || !in[found->second]) continue;
        const std::size_t to = found->second;
        if (colour[to] == kGrey) {
          back(node, to);
        } else if (colour[to] == kWhite) {
          colour[to] = kGrey;
          stack.push_back({to, 0});
        }
      }
    }
  }

  static ReadFinding Loop(const ScannedEntity& from, const ScannedEntity& to) {
    const std::string what = from.number == to.number
                                 ? "refers to itself"
                                 : "refers back to #" +
                                       std::to_string(to.number) +
                                       ", which leads to it";
    return Finding(from, what);
  }

  const std::vector<ScannedEntity>& myEntities;
  const KnownType& myKnownType;
  const KnownType& myShapeBearing;
  StepScan& myScan;
  std::unordered_map<long, std::size_t> myIndex;
  std::unordered_map<std::string, bool> myKnown;
  std::unordered_map<std::string, bool> myBearing;
  std::unordered_map<std::string, std::string> myMeant;
};

}  // namespace

void CheckEntities(const std::vector<ScannedEntity>& entities,
                   const KnownType& knownType, const KnownType& shapeBearing,
                   StepScan& scan) {
  EntityChecks(entities, knownType, shapeBearing, scan).Run();
}

}  // namespace idcard
