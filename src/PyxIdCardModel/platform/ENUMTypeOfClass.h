#ifndef PYXIDCARDMODEL_PLATFORM_ENUMTYPEOFCLASS_H_
#define PYXIDCARDMODEL_PLATFORM_ENUMTYPEOFCLASS_H_

// What a registered class is: an interface only, or a class with instances.
enum ENUMTypeOfClass : int {
  QelInterfaceClass = 0,
  QelImplementationClass = 1,
};

#endif  // PYXIDCARDMODEL_PLATFORM_ENUMTYPEOFCLASS_H_
