// Runs a file of tool cases against a server with the official MCP TypeScript client.
// Usage: node run_cases.cjs <node_modules folder's parent> <url> <token> <cases.json>
// Each case: {"tool", "arguments", "text" (exact) or "textStarts", "isError" (default false),
// "types" (the item kinds list_items must give afterwards, when stated)}. The client checks
// every structuredContent against the tool's output schema. Prints one JSON line with every
// reply ({"text","isError"}) after "RESULTS ", and exits with 0 when every case matched.
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

const [, , sdkRoot, url, token, casesFile] = process.argv;
const sdk = createRequire(path.join(sdkRoot, 'package.json'));
const { Client } = sdk('@modelcontextprotocol/sdk/client/index.js');
const { StreamableHTTPClientTransport } = sdk('@modelcontextprotocol/sdk/client/streamableHttp.js');

(async () => {
  const cases = JSON.parse(fs.readFileSync(casesFile, 'utf8'));
  const client = new Client({ name: 'vellora-cases', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  }));
  const { tools } = await client.listTools();
  console.log(`listed ${tools.length} tools`);
  const results = [];
  let failures = 0;
  for (const [i, c] of cases.entries()) {
    const r = await client.callTool({ name: c.tool, arguments: c.arguments || {} });
    const text = r.content && r.content[0] && r.content[0].text !== undefined ? r.content[0].text : '';
    const isError = r.isError === true;
    results.push({ text, isError });
    const problems = [];
    if (c.text !== undefined && text !== c.text) problems.push(`text ${JSON.stringify(text)}`);
    if (c.textStarts !== undefined && !text.startsWith(c.textStarts)) problems.push(`text ${JSON.stringify(text)}`);
    if (isError !== (c.isError === true)) problems.push(`isError ${isError}`);
    if (c.types !== undefined) {
      const listed = await client.callTool({ name: 'list_items', arguments: {} });
      const types = listed.structuredContent.items.map((it) => it.type);
      if (JSON.stringify(types) !== JSON.stringify(c.types)) problems.push(`types ${JSON.stringify(types)}`);
    }
    if (problems.length) {
      failures++;
      console.log(`FAIL case ${i} ${c.tool}: ${problems.join('; ')}`);
    }
  }
  await client.close();
  console.log(`RESULTS ${JSON.stringify(results)}`);
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.log(`FAIL unexpected: ${e && e.stack ? e.stack : String(e)}`);
  process.exit(1);
});
