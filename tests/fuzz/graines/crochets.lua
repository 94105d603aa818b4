local s = [==[
screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
]=]
]==]
--[[
screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))
]]
screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
x =
screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
(f)()
local function f()
screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
end
return
