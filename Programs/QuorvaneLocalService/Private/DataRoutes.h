#pragma once

#include "ListQuery.h"
#include "RouteTable.h"

#include <optional>
#include <vector>

namespace QuorvaneLocal::Private
{

// Project routes (ProjectRoutes.cpp)

/** "/project": one entry {"id", "homeGroup"} per unit group of the key's project. */
Reply HandleProject(RouteCall& Call);

/** "/object-features": the project's feature-tag groups, under content.content. */
Reply HandleObjectFeatures(RouteCall& Call);

/** "/company/": the company of "homegroup_keycode", or every company of the project when it is empty. */
Reply HandleCompany(RouteCall& Call);

/** The project of the call, or the 404 reply for a key that has no project data. */
std::optional<Reply> RequireProject(const RouteCall& Call);

// Unit-group and unit routes (UnitRoutes.cpp)

/** "/unitgroup/": unit groups, optionally of one "company". */
Reply HandleUnitGroup(RouteCall& Call);

/** "/unit/": units, optionally of one unit group ("homegroup_keycode" or "UnitGroup"). */
Reply HandleUnit(RouteCall& Call);

/** How unit groups are ordered and filtered; _company orders by the company's name. */
std::vector<ListField> UnitGroupFields(const ProjectData& Project);

// Configurator routes (ConfiguratorRoutes.cpp)

/** "/configurator/ug": the configurators of a unit group, with their homes when "options.homes" is true. */
Reply HandleConfiguratorUnitGroup(RouteCall& Call);

/** "/configurator/u": the room tree of the listed configurators, isSelected as the unit has chosen. */
Reply HandleConfiguratorUnit(RouteCall& Call);

/** "/configurator/selected-products": the product ids the unit has, one per group, in tree order. */
Reply HandleSelectedProducts(RouteCall& Call);

/** "/configurator/save": stores the unit's choice for the groups of the given products. */
Reply HandleConfiguratorSave(RouteCall& Call);

// User routes (UserRoutes.cpp)

/** "/": the projects of the signed-in developer. */
Reply HandleUserProjects(RouteCall& Call);

} // namespace QuorvaneLocal::Private
